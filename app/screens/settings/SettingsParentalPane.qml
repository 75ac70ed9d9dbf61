pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// Parental control: the two switches, the re-lock row while categories are unlocked in this run,
// and the PIN change. No PIN is ever shown.
Flickable {
    id: pane
    objectName: "settingsParentalPane"

    property SettingsScreenState settingsState
    property bool narrow: false

    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    component SwitchRow: RowLayout {
        id: row
        property string icon: ""
        property string title: ""
        property string detail: ""
        property bool checked: false
        signal toggled(bool checked)
        spacing: 14
        IconText { icon: row.icon; size: 22; color: OrbitTheme.brandGreen }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: row.detail
                wrapMode: Text.Wrap
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 12
            }
        }
        Switch {
            id: toggle
            checked: row.checked
            onToggled: row.toggled(checked)
            indicator: Rectangle {
                implicitWidth: 46
                implicitHeight: 26
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                radius: 13
                color: toggle.checked ? OrbitTheme.brandGreen : "#374151"
                Behavior on color { ColorAnimation { duration: 140 } }
                Rectangle {
                    x: toggle.checked ? parent.width - width - 3 : 3
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 10
                    color: "white"
                    Behavior on x { NumberAnimation { duration: 140 } }
                }
            }
        }
    }
    component Divider: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: "#1B3A2E" }
    component PinField: TextField {
        Layout.fillWidth: true
        implicitHeight: 48
        echoMode: TextInput.Password
        passwordCharacter: "•"
        maximumLength: 4
        inputMethodHints: Qt.ImhDigitsOnly
        horizontalAlignment: TextInput.AlignHCenter
        color: "white"
        placeholderTextColor: "#6B7280"
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 18
        font.letterSpacing: text.length > 0 ? 6 : 0  // the dots spread, not the hint
        background: Rectangle {
            radius: 12
            color: "#0A1813"
            border.color: parent.activeFocus ? OrbitTheme.brandGreen : "#1B3A2E"
        }
    }

    ColumnLayout {
        id: column
        width: pane.width
        spacing: 14

        Text {
            text: "Controle parental"
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: pane.narrow ? 20 : 24
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: "A senha bloqueia as categorias <b><font color=\"#FFFFFF\">adultas (XXX)</font></b>. Fica guardada "
                  + "<b><font color=\"#FFFFFF\">só neste aparelho</font></b>."
            color: OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: box.implicitHeight + 32
            radius: 16
            color: "#0A1813"
            border.color: "#1B3A2E"
            ColumnLayout {
                id: box
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                spacing: 14
                SwitchRow {
                    objectName: "parentalLockSwitch"
                    Layout.fillWidth: true
                    icon: "shield"
                    title: "Bloquear categorias adultas com PIN"
                    detail: "Exige senha ao abrir conteúdo adulto"
                    checked: pane.settingsState.parentalEnabled
                    onToggled: (checked) => pane.settingsState.setParentalEnabled(checked)
                }
                Divider {}
                SwitchRow {
                    objectName: "hideAdultSwitch"
                    Layout.fillWidth: true
                    icon: "visibility_off"
                    title: "Ocultar categorias adultas"
                    detail: "Esconde completamente os grupos adultos"
                    checked: pane.settingsState.hideAdultCategories
                    onToggled: (checked) => pane.settingsState.setHideAdultCategories(checked)
                }
                Divider { visible: pane.settingsState.hasUnlockedCategories }
                RowLayout {
                    objectName: "unlockedRow"
                    visible: pane.settingsState.hasUnlockedCategories
                    Layout.fillWidth: true
                    spacing: 14
                    IconText { icon: "lock_open"; size: 22; color: OrbitTheme.error }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            text: "Conteúdo adulto desbloqueado"
                            color: "#FCA5A5"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Bold
                        }
                        Text {
                            text: "Acesso liberado nesta sessão."
                            color: "#F87171"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 12
                        }
                    }
                    Rectangle {
                        objectName: "relockButton"
                        implicitWidth: relockRow.implicitWidth + 24
                        implicitHeight: 38
                        radius: 10
                        color: relockHover.hovered ? "#26EF4444" : "transparent"
                        border.color: OrbitTheme.error
                        RowLayout {
                            id: relockRow
                            anchors.centerIn: parent
                            spacing: 6
                            IconText { icon: "lock"; size: 16; color: OrbitTheme.error }
                            Text {
                                text: "Bloquear"
                                color: OrbitTheme.error
                                font.family: OrbitTheme.fontFamily
                                font.pixelSize: 13
                                font.weight: Font.Bold
                            }
                        }
                        HoverHandler { id: relockHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: pane.settingsState.relock() }
                    }
                }
            }
        }

        // --- PIN change -----------------------------------------------------------------------
        ColumnLayout {
            Layout.preferredWidth: pane.narrow ? pane.width : 360
            Layout.maximumWidth: pane.narrow ? pane.width : 360
            Layout.topMargin: 8
            spacing: 10
            Text {
                text: "Alterar senha de controle parental"
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Informe a senha atual para definir um novo código de 4 dígitos:"
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 13
            }
            PinField {
                objectName: "currentPinField"
                placeholderText: "Senha atual"
                text: pane.settingsState.currentPin
                onTextEdited: pane.settingsState.currentPin = text
            }
            PinField {
                objectName: "newPinField"
                placeholderText: "Nova senha (4 dígitos)"
                text: pane.settingsState.newPin
                onTextEdited: pane.settingsState.newPin = text
            }
            PinField {
                objectName: "confirmPinField"
                placeholderText: "Confirmar nova senha"
                text: pane.settingsState.confirmPin
                onTextEdited: pane.settingsState.confirmPin = text
            }
            Rectangle {
                objectName: "pinMessageBox"
                visible: pane.settingsState.pinMessage !== ""
                Layout.fillWidth: true
                implicitHeight: pinMessage.implicitHeight + 20
                radius: 10
                readonly property color tone: pane.settingsState.pinMessageIsSuccess ? OrbitTheme.brandGreen : OrbitTheme.error
                color: "transparent"
                border.color: tone
                Text {
                    id: pinMessage
                    objectName: "pinMessage"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                    wrapMode: Text.Wrap
                    text: pane.settingsState.pinMessage
                    color: parent.tone
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 13
                }
            }
            LoginActionButton {
                objectName: "savePinButton"
                Layout.fillWidth: true
                label: "Salvar nova senha"
                onTapped: pane.settingsState.savePin()
            }
        }
    }
}
