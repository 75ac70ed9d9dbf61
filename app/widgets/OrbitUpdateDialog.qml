pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import OrbitPlayer

// "Atualização Disponível": the published version and its notes, "Mais Tarde" and
// "Atualizar Agora". Forced, it cannot be dismissed.
Popup {
    id: dialog
    objectName: "orbitUpdateDialog"

    required property OrbitUpdateDialog offer
    // Bindings run once before the offer is set.
    readonly property bool forced: offer !== null && offer.forceUpdate
    readonly property string currentVersion: offer ? offer.currentVersion : ""
    readonly property string latestVersion: offer ? offer.latestVersion : ""
    readonly property var noteLines: offer ? offer.noteLines : []

    modal: true
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 32 : 480)
    padding: 24
    closePolicy: forced ? Popup.NoAutoClose : Popup.CloseOnPressOutside | Popup.CloseOnEscape

    T.Overlay.modal: Rectangle { color: "#B3000000" }

    background: Rectangle {
        color: OrbitTheme.cardFill
        radius: 20
        border.color: OrbitTheme.border
        border.width: 1.2
    }

    contentItem: ColumnLayout {
        spacing: 18

        RowLayout {
            spacing: 14
            Rectangle {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                radius: 14
                color: OrbitTheme.brandGreenAlpha(0x26)
                Text {
                    anchors.centerIn: parent
                    text: "system_update"
                    font.family: OrbitTheme.iconFontFamily
                    font.pixelSize: 26
                    color: OrbitTheme.brandGreen
                }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: "Atualização Disponível"
                    color: OrbitTheme.textPrimary
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                Text {
                    text: "Nova versão oficial do OrbitPlayer"
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 13
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: versions.implicitHeight + 24
            radius: 14
            color: OrbitTheme.panel
            RowLayout {
                id: versions
                anchors.fill: parent
                anchors.margins: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text { text: "Sua Versão"; color: OrbitTheme.textMuted; font.family: OrbitTheme.fontFamily; font.pixelSize: 12; Layout.alignment: Qt.AlignHCenter }
                    Text { objectName: "currentVersionText"; text: "v" + dialog.currentVersion; color: OrbitTheme.textPrimary; font.family: OrbitTheme.fontFamily; font.pixelSize: 18; font.weight: Font.DemiBold; Layout.alignment: Qt.AlignHCenter }
                }
                Text { text: "arrow_forward"; font.family: OrbitTheme.iconFontFamily; font.pixelSize: 22; color: OrbitTheme.textDim }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text { text: "Nova Versão"; color: OrbitTheme.textMuted; font.family: OrbitTheme.fontFamily; font.pixelSize: 12; Layout.alignment: Qt.AlignHCenter }
                    Text { objectName: "latestVersionText"; text: "v" + dialog.latestVersion; color: OrbitTheme.brandGreen; font.family: OrbitTheme.fontFamily; font.pixelSize: 18; font.weight: Font.Bold; Layout.alignment: Qt.AlignHCenter }
                }
            }
        }

        Text {
            text: "O que há de novo:"
            color: OrbitTheme.textPrimary
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: notes.implicitHeight + 24
            radius: 12
            color: OrbitTheme.surface
            border.color: OrbitTheme.border
            Column {
                id: notes
                objectName: "releaseNotes"
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6
                Repeater {
                    model: dialog.noteLines
                    delegate: Text {
                        required property string modelData
                        width: notes.width
                        text: modelData
                        wrapMode: Text.WordWrap
                        color: OrbitTheme.textBody
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 13
                    }
                }
            }
        }

        RowLayout {
            spacing: 12
            Button {
                id: laterButton
                objectName: "laterButton"
                visible: !dialog.forced
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 48
                text: "Mais Tarde"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                onClicked: dialog.close()
                background: Rectangle {
                    radius: 12
                    color: laterButton.hovered ? OrbitTheme.panel : "transparent"
                    border.color: OrbitTheme.border
                    border.width: 1.2
                }
                contentItem: Text {
                    text: laterButton.text
                    font: laterButton.font
                    color: OrbitTheme.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Button {
                id: updateButton
                objectName: "updateButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                implicitHeight: 48
                text: "Atualizar Agora"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
                onClicked: dialog.offer.handleUpdate()
                background: Rectangle {
                    radius: 12
                    color: updateButton.down ? OrbitTheme.brandGreenLight : OrbitTheme.brandGreen
                }
                contentItem: Item {
                    Row {
                        spacing: 8
                        anchors.centerIn: parent
                        Text { text: "download"; font.family: OrbitTheme.iconFontFamily; font.pixelSize: 20; color: "black"; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: updateButton.text; font: updateButton.font; color: "black"; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
    }
}
