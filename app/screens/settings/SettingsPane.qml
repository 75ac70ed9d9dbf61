import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// One settings pane by its number: general information, connection and lists (the playlist
// login), video player, application mode, language, parental control, clear cache.
Item {
    id: host

    property SettingsScreenState settingsState
    property int pane: 0
    property bool narrow: false

    component Heading: Text {
        color: "white"
        font.family: OrbitTheme.fontFamily
        font.pixelSize: host.narrow ? 20 : 24
        font.weight: Font.Bold
    }
    component Line: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        color: OrbitTheme.textMuted
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 14
    }
    component Caption: Text {
        Layout.topMargin: 10
        color: OrbitTheme.textMuted
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 1.2
    }
    // A pane's content, scrolling when taller than the panel.
    component Page: Flickable {
        default property alias content: column.data
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 14
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (host.pane) {
            case 1: return connection
            case 2: return player
            case 3: return mode
            case 4: return language
            case 5: return parental
            case 6: return cache
            default: return general
            }
        }
    }

    Component {
        id: general
        Page {
            objectName: "settingsGeneralPane"
            Heading { text: "Sua conta" }
            Line { text: host.narrow ? "Informações da sua assinatura e aparelho." : "Informações da sua assinatura." }
            GridLayout {
                Layout.fillWidth: true
                columns: host.narrow ? 1 : 2
                columnSpacing: 12
                rowSpacing: 12
                SettingsInfoCard {
                    objectName: "infoUser"
                    Layout.fillWidth: true
                    caption: "USUÁRIO"
                    value: host.settingsState.userName
                    valueColor: host.settingsState.hasPlaylist ? OrbitTheme.brandGreen : "#99FFFFFF"
                }
                SettingsInfoCard {
                    objectName: "infoExpiry"
                    Layout.fillWidth: true
                    caption: "VENCIMENTO"
                    value: host.settingsState.hasPlaylist ? host.settingsState.expiry : "Sem lista"
                }
                SettingsInfoCard {
                    objectName: "infoStatus"
                    Layout.fillWidth: true
                    caption: "STATUS"
                    value: host.settingsState.hasPlaylist ? "Ativo" : "Sem lista"
                    valueColor: host.settingsState.hasPlaylist ? OrbitTheme.brandGreen : "#9CA3AF"
                }
                SettingsInfoCard {
                    Layout.fillWidth: true
                    caption: "MAC ADDRESS"
                    value: host.settingsState.deviceId
                }
                SettingsInfoCard {
                    objectName: "infoPlatform"
                    Layout.fillWidth: true
                    caption: "PLATAFORMA"
                    value: host.narrow ? "Android Mobile" : "Smart TV / Web"
                }
            }
            LoginActionButton {
                objectName: "connectNewServer"
                Layout.fillWidth: host.narrow
                Layout.topMargin: 6
                icon: "dns"
                label: "Conectar Novo Servidor ou Lista"
                onTapped: host.narrow ? host.settingsState.openMobilePane(1) : host.settingsState.activeTab = 1
            }
        }
    }

    Component {
        id: connection
        ColumnLayout {
            objectName: "settingsConnectionPane"
            spacing: 10
            RowLayout {
                spacing: 10
                IconText { icon: "dns"; size: 24; color: OrbitTheme.brandGreen }
                Heading { text: "Conectar Servidor / Listas" }
            }
            Line { text: "Adicione ou alterne suas credenciais B2B, Xtream Codes ou link M3U." }
            LoginPlaylistScreen {
                Layout.fillWidth: true
                Layout.fillHeight: true
                loginState: host.settingsState.login
            }
        }
    }

    Component {
        id: player
        Page {
            component Choice: RowLayout {
                id: choice
                property string value: ""
                signal chosen(string value)
                spacing: 12
                Repeater {
                    model: ["Nativo", "HTML5"]
                    delegate: SettingsToggleButton {
                        required property string modelData
                        label: modelData
                        selected: choice.value === modelData
                        onTapped: choice.chosen(modelData)
                    }
                }
            }
            Heading { text: "Configurações do Player" }
            Line { text: "Vale só <b><font color=\"#FFFFFF\">neste aparelho.</font></b>" }
            Caption { text: "CANAIS AO VIVO" }
            Line {
                text: "<b><font color=\"#FFFFFF\">Nativo</font></b> é o padrão; <b><font color=\"#FFFFFF\">HTML5</font></b> oferece mais recursos."
            }
            Choice {
                value: host.settingsState.livePlayer
                onChosen: (value) => host.settingsState.livePlayer = value
            }
            Caption { text: "FILMES E SÉRIES (VOD)" }
            Choice {
                value: host.settingsState.vodPlayer
                onChosen: (value) => host.settingsState.vodPlayer = value
            }
        }
    }

    Component {
        id: mode
        Page {
            Heading { text: "Modo do app" }
            Line { text: "Escolha como o OrbitPlayer abre. Trocar não apaga nada — suas listas continuam salvas no aparelho." }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: ["Meu provedor", "Minhas listas"]
                    delegate: SettingsToggleButton {
                        required property string modelData
                        label: modelData
                        selected: host.settingsState.appMode === modelData
                        onTapped: host.settingsState.appMode = modelData
                    }
                }
            }
        }
    }

    Component {
        id: language
        Page {
            objectName: "settingsLanguagePane"
            Heading { text: "Idioma / Language" }
            Line { text: "Escolha o idioma do aplicativo." }
            Repeater {
                model: ["Português (Brasil)", "English", "Español"]
                delegate: SettingsToggleButton {
                    required property string modelData
                    objectName: "language_" + modelData.split(" ")[0]
                    Layout.fillWidth: true
                    label: modelData
                    selected: host.settingsState.language.indexOf(modelData.split(" ")[0]) >= 0
                    onTapped: host.settingsState.language = modelData
                }
            }
        }
    }

    Component {
        id: parental
        SettingsParentalPane {
            settingsState: host.settingsState
            narrow: host.narrow
        }
    }

    Component {
        id: cache
        Page {
            Heading { text: "Limpar Cache" }
            Line { text: "Use caso esteja tendo problemas com carregamento de canais ou posters no app." }
            Rectangle {
                objectName: "clearCacheBox"
                Layout.fillWidth: true
                implicitHeight: cacheRow.implicitHeight + 32
                radius: 16
                color: cacheHover.hovered ? "#12271F" : "#0A1813"
                border.color: "#1B3A2E"
                HoverHandler { id: cacheHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: host.settingsState.clearCache() }
                RowLayout {
                    id: cacheRow
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                    spacing: 14
                    IconText { icon: "cleaning_services"; size: 26; color: OrbitTheme.brandGreen }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            text: "Limpar cache local"
                            color: "white"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Bold
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: host.settingsState.cacheCleared ? "Cache local removido com sucesso."
                                                                  : "Remove dados temporários armazenados e força sincronização."
                            color: host.settingsState.cacheCleared ? OrbitTheme.brandGreenLight : OrbitTheme.textMuted
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 13
                        }
                    }
                }
            }
        }
    }
}
