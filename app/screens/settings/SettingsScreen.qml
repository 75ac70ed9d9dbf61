import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// The settings section: a header, then a menu beside the chosen pane (750 pixels and wider) or a
// list of tiles leading to one pane at a time; the logout confirmation. (Loaders build this
// file's components: no bound component behaviour here, which Qt 6.4 refuses for them.)
Item {
    id: screen
    objectName: "settingsScreen"

    required property SettingsScreenState settingsState
    readonly property bool narrow: settingsState.isNarrow(width)
    // A pane open on a narrow window: the header names it and leads back to the tiles.
    readonly property bool paneOpen: narrow && settingsState.mobilePane >= 0
    readonly property var icons: ["info", "dns", "play_circle", "swap_horiz", "language", "lock",
                                  narrow ? "cleaning_services" : "delete"]

    Rectangle { anchors.fill: parent; color: OrbitTheme.background }
    RadialGradient {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.min(parent.height, 520)
        horizontalOffset: 0
        verticalOffset: -height / 2
        horizontalRadius: width * 0.7
        verticalRadius: height
        gradient: Gradient {
            GradientStop { position: 0.0; color: OrbitTheme.brandGreenAlpha(0x2E) }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }

    Connections {
        target: screen.settingsState
        function onSnackRequested(text: string, durationMs: int) { screen.notify(text, durationMs) }
    }
    Connections {
        target: screen.settingsState.login
        function onNoticeRequested(text: string, durationMs: int) { screen.notify(text, durationMs) }
    }
    function notify(text: string, durationMs: int) {
        notice.show(text, "check_circle", "success", Math.min(420, screen.width - 32), durationMs)
    }

    ColumnLayout {
        anchors { fill: parent; margins: screen.narrow ? 16 : 28; bottomMargin: screen.narrow ? 96 : 28 }
        spacing: screen.narrow ? 16 : 24

        // --- Header ---------------------------------------------------------------------------
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "settingsTitle"
                    Layout.fillWidth: true
                    text: screen.paneOpen ? screen.settingsState.paneLabels[screen.settingsState.mobilePane] : "Configurações"
                    elide: Text.ElideRight
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: screen.narrow ? 24 : 30
                    font.weight: Font.Black
                }
                Rectangle { implicitWidth: 44; implicitHeight: 4; radius: 2; color: OrbitTheme.brandGreen }
                Text {
                    objectName: "settingsSubtitle"
                    text: screen.paneOpen ? "Ajuste os parâmetros desta seção" : "Personalize o seu OrbitPlayer"
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 13
                }
            }
            SidebarPillButton {
                objectName: "settingsBackPill"
                implicitWidth: 130
                label: screen.paneOpen ? "← Ajustes" : "← Voltar"
                onTapped: screen.paneOpen ? screen.settingsState.closeMobilePane() : screen.settingsState.back()
            }
        }

        // --- Wide: menu and pane --------------------------------------------------------------
        RowLayout {
            objectName: "settingsWideLayout"
            visible: !screen.narrow
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 24
            ColumnLayout {
                Layout.preferredWidth: 250
                Layout.maximumWidth: 250
                Layout.alignment: Qt.AlignTop
                spacing: 8
                Repeater {
                    model: screen.settingsState.paneLabels
                    delegate: SettingsMenuButton {
                        required property string modelData
                        required property int index
                        objectName: "settingsMenu" + index
                        Layout.fillWidth: true
                        icon: screen.icons[index]
                        label: modelData
                        selected: screen.settingsState.activeTab === index
                        onTapped: screen.settingsState.activeTab = index
                    }
                }
                Item { implicitHeight: 8 }
                SettingsMenuButton {
                    objectName: "settingsLogoutMenu"
                    Layout.fillWidth: true
                    icon: "logout"
                    label: "Sair da conta"
                    destructive: true
                    onTapped: logoutDialog.open()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 22
                color: "#B3081410"
                border.color: "#143529"
                clip: true
                Loader {
                    anchors { fill: parent; margins: 24 }
                    active: !screen.narrow
                    sourceComponent: SettingsPane {
                        settingsState: screen.settingsState
                        pane: screen.settingsState.activeTab
                        narrow: false
                    }
                }
            }
        }

        // --- Narrow: tiles, or one pane --------------------------------------------------------
        Loader {
            objectName: "settingsNarrowLayout"
            visible: screen.narrow
            active: screen.narrow
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: screen.settingsState.mobilePane >= 0 ? narrowPane : tiles
        }
    }

    Component {
        id: narrowPane
        Rectangle {
            radius: 20
            color: "#B3081410"
            border.color: "#143529"
            clip: true
            SettingsPane {
                anchors { fill: parent; margins: 16 }
                settingsState: screen.settingsState
                pane: screen.settingsState.mobilePane
                narrow: true
            }
        }
    }

    Component {
        id: tiles
        Flickable {
            objectName: "settingsTiles"
            contentHeight: tileColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            component Caption: Text {
                Layout.topMargin: 8
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 1.2
            }
            ColumnLayout {
                id: tileColumn
                width: parent.width
                spacing: 10
                Caption { text: "CONTA & DISPOSITIVO" }
                SettingsTile {
                    objectName: "settingsTile0"
                    Layout.fillWidth: true
                    icon: screen.icons[0]
                    title: screen.settingsState.paneLabels[0]
                    subtitle: screen.settingsState.hasPlaylist
                              ? "Usuário: " + screen.settingsState.userName + " • Expira em: " + screen.settingsState.expiry
                              : "Nenhuma lista ativa • MAC: " + screen.settingsState.deviceId
                    onTapped: screen.settingsState.openMobilePane(0)
                }
                SettingsTile {
                    Layout.fillWidth: true
                    icon: screen.icons[1]
                    title: screen.settingsState.paneLabels[1]
                    subtitle: "Adicionar servidor, código B2B, Xtream ou lista M3U"
                    onTapped: screen.settingsState.openMobilePane(1)
                }
                Caption { text: "REPRODUÇÃO & SISTEMA" }
                SettingsTile {
                    Layout.fillWidth: true
                    icon: screen.icons[2]
                    title: screen.settingsState.paneLabels[2]
                    subtitle: "Ao Vivo: " + screen.settingsState.livePlayer + " • VOD: " + screen.settingsState.vodPlayer
                    onTapped: screen.settingsState.openMobilePane(2)
                }
                SettingsTile {
                    Layout.fillWidth: true
                    icon: screen.icons[3]
                    title: screen.settingsState.paneLabels[3]
                    subtitle: "Modo atual: " + screen.settingsState.appMode
                    onTapped: screen.settingsState.openMobilePane(3)
                }
                SettingsTile {
                    objectName: "settingsTile4"
                    Layout.fillWidth: true
                    icon: screen.icons[4]
                    title: screen.settingsState.paneLabels[4]
                    subtitle: screen.settingsState.language
                    onTapped: screen.settingsState.openMobilePane(4)
                }
                Caption { text: "SEGURANÇA & MANUTENÇÃO" }
                SettingsTile {
                    Layout.fillWidth: true
                    icon: screen.icons[5]
                    title: screen.settingsState.paneLabels[5]
                    subtitle: "Bloqueio de conteúdo adulto e alteração de PIN"
                    onTapped: screen.settingsState.openMobilePane(5)
                }
                SettingsTile {
                    Layout.fillWidth: true
                    icon: screen.icons[6]
                    title: screen.settingsState.paneLabels[6]
                    subtitle: screen.settingsState.cacheCleared ? "Cache local limpo" : "Liberar dados temporários e memória"
                    onTapped: screen.settingsState.openMobilePane(6)
                }
                SettingsTile {
                    objectName: "settingsLogoutTile"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    icon: "logout"
                    title: "Sair da conta"
                    subtitle: "Desconectar a lista do aparelho"
                    destructive: true
                    onTapped: logoutDialog.open()
                }
            }
        }
    }

    // --- Logout confirmation -------------------------------------------------------------------
    Popup {
        id: logoutDialog
        objectName: "logoutDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, (parent ? parent.width : 440) - 32)
        modal: true
        focus: true
        padding: 24
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        T.Overlay.modal: Rectangle { color: "#B3000000" }
        background: Rectangle { radius: 22; color: "#0B1F17"; border.color: "#1F4D3B" }
        contentItem: ColumnLayout {
            spacing: 16
            RowLayout {
                spacing: 10
                IconText { icon: "logout"; size: 24; color: OrbitTheme.error }
                Text {
                    text: "Sair da conta"
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
            }
            Text {
                Layout.fillWidth: true
                text: "Deseja realmente sair da conta atual? Você será desconectado da playlist e redirecionado para a tela de login."
                wrapMode: Text.Wrap
                color: OrbitTheme.textBody
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 10
                Button {
                    objectName: "logoutCancel"
                    text: "Cancelar"
                    flat: true
                    contentItem: Text {
                        text: "Cancelar"
                        color: OrbitTheme.textBody
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    background: Item {}
                    onClicked: logoutDialog.close()
                }
                Rectangle {
                    objectName: "logoutConfirm"
                    implicitWidth: confirmRow.implicitWidth + 28
                    implicitHeight: 42
                    radius: 12
                    color: confirmHover.hovered ? "#DC2626" : OrbitTheme.error
                    RowLayout {
                        id: confirmRow
                        anchors.centerIn: parent
                        spacing: 6
                        IconText { icon: "logout"; size: 18; color: "white" }
                        Text {
                            text: "Sair da Conta"
                            color: "white"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Bold
                        }
                    }
                    HoverHandler { id: confirmHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler {
                        onTapped: {
                            logoutDialog.close()
                            screen.settingsState.logout()
                        }
                    }
                }
            }
        }
    }

    FloatingNotice { id: notice; anchors.bottomMargin: screen.narrow ? 96 : 32 }
}
