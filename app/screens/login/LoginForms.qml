import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The login screen's right panel: four tabs (server code, Xtream, web portal, M3U), the red and
// green banners, and the chosen tab's form.
ColumnLayout {
    id: forms

    property LoginPlaylistState loginState
    property bool narrow: false
    readonly property LoginPlaylistState s: loginState

    spacing: 14

    component Banner: Rectangle {
        id: banner
        property string text: ""
        property bool success: false
        visible: text !== ""
        Layout.fillWidth: true
        implicitHeight: bannerRow.implicitHeight + 20
        radius: 12
        color: success ? "#1A10B981" : "#1AEF4444"
        border.color: success ? OrbitTheme.brandGreenAlpha(0x80) : "#80EF4444"
        RowLayout {
            id: bannerRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
            spacing: 10
            IconText {
                icon: banner.success ? "check_circle" : "error"
                size: 20
                color: banner.success ? OrbitTheme.brandGreen : OrbitTheme.error
            }
            Text {
                Layout.fillWidth: true
                text: banner.text
                wrapMode: Text.Wrap
                color: banner.success ? OrbitTheme.brandGreenLight : "#FCA5A5"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 13
            }
        }
    }
    // Two fields side by side on wide windows, stacked on narrow ones.
    component Pair: GridLayout {
        Layout.fillWidth: true
        columns: forms.narrow ? 1 : 2
        columnSpacing: 12
        rowSpacing: 12
    }

    // --- Tabs -----------------------------------------------------------------------------------
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: [["Código B2B", "vpn_key"], ["Xtream", "dns"], ["Portal MAC", "cloud"], ["Lista M3U", "link"]]
            delegate: Rectangle {
                id: tab
                required property var modelData
                required property int index
                readonly property bool chosen: forms.s.selectedTab === index
                objectName: "loginTab" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 44
                radius: 12
                color: chosen ? OrbitTheme.brandGreen : tabHover.hovered ? "#12271F" : "#0A1813"
                border.color: chosen ? OrbitTheme.brandGreen : "#1B3A2E"
                Behavior on color { ColorAnimation { duration: 180 } }
                RowLayout {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 8)
                    spacing: 6
                    IconText {
                        // Only where the label still fits beside it.
                        visible: tab.width >= 124
                        icon: tab.modelData[1]
                        size: 17
                        color: tab.chosen ? "#03140D" : OrbitTheme.brandGreen
                    }
                    Text {
                        Layout.fillWidth: true
                        text: tab.modelData[0]
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        color: tab.chosen ? "#03140D" : OrbitTheme.textBody
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: tab.width < 90 ? 12 : 13
                        font.weight: Font.Bold
                    }
                }
                HoverHandler { id: tabHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: forms.s.selectedTab = tab.index }
            }
        }
    }

    Banner { objectName: "loginError"; text: forms.s.errorMessage }
    Banner { objectName: "loginSuccess"; text: forms.s.successMessage; success: true }

    // --- Tab 0: server code ---------------------------------------------------------------------
    ColumnLayout {
        objectName: "codeForm"
        visible: forms.s.selectedTab === 0
        Layout.fillWidth: true
        spacing: 12
        LoginField {
            Layout.fillWidth: true
            fieldObjectName: "serverCodeField"
            label: "Código ou Apelido do Servidor"
            hint: "Ex: 252609 ou servidor-01"
            text: forms.s.serverCode
            onEdited: (text) => forms.s.serverCode = text
            trailing: Component {
                Item {
                    implicitWidth: 32
                    implicitHeight: 32
                    OrbitProgressRing {
                        anchors.centerIn: parent
                        visible: forms.s.isCheckingCode
                        implicitWidth: 18
                        implicitHeight: 18
                        strokeWidth: 2.5
                        color: OrbitTheme.brandGreen
                    }
                    IconText {
                        objectName: "checkCodeButton"
                        anchors.centerIn: parent
                        visible: !forms.s.isCheckingCode
                        icon: "search"
                        size: 22
                        color: OrbitTheme.brandGreen
                        HoverHandler { id: checkHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: forms.s.checkServerCode() }
                        ToolTip.visible: checkHover.hovered
                        ToolTip.text: "Verificar Servidor"
                    }
                }
            }
        }
        RowLayout {
            objectName: "resolvedServer"
            visible: forms.s.resolvedServerName !== ""
            spacing: 6
            IconText { icon: "verified"; size: 18; color: OrbitTheme.brandGreen }
            Text {
                text: "Servidor Liberado: " + forms.s.resolvedServerName
                color: OrbitTheme.brandGreenLight
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
        Pair {
            LoginField {
                Layout.fillWidth: true
                fieldObjectName: "codeUserField"
                label: "Usuário"
                hint: forms.narrow ? "Seu login fornecido pelo servidor" : "Seu login"
                text: forms.s.codeUser
                onEdited: (text) => forms.s.codeUser = text
            }
            LoginField {
                Layout.fillWidth: true
                fieldObjectName: "codePasswordField"
                label: "Senha"
                hint: "Sua senha"
                password: true
                text: forms.s.codePassword
                onEdited: (text) => forms.s.codePassword = text
            }
        }
        LoginActionButton {
            objectName: "codeAction"
            Layout.fillWidth: true
            label: "Entrar no Servidor"
            busyLabel: "Validando & Conectando..."
            busy: forms.s.isBusy
            onTapped: forms.s.connectWithServerCode()
        }
    }

    // --- Tab 1: Xtream ----------------------------------------------------------------------------
    ColumnLayout {
        objectName: "xtreamForm"
        visible: forms.s.selectedTab === 1
        Layout.fillWidth: true
        spacing: 12
        Pair {
            LoginField {
                Layout.fillWidth: true
                fieldObjectName: "xtreamNameField"
                label: "Nome da Lista"
                hint: "Ex: Meu Provedor IPTV"
                text: forms.s.xtreamName
                onEdited: (text) => forms.s.xtreamName = text
            }
            LoginField {
                Layout.fillWidth: true
                fieldObjectName: "xtreamServerField"
                label: "Servidor / URL"
                hint: "Ex: http://servidor.exemplo.com:8080"
                text: forms.s.xtreamServer
                onEdited: (text) => forms.s.xtreamServer = text
            }
            LoginField {
                Layout.fillWidth: true
                fieldObjectName: "xtreamUserField"
                label: "Usuário"
                hint: "Seu login"
                text: forms.s.xtreamUser
                onEdited: (text) => forms.s.xtreamUser = text
            }
            LoginField {
                Layout.fillWidth: true
                fieldObjectName: "xtreamPasswordField"
                label: "Senha"
                hint: "Sua senha"
                password: true
                text: forms.s.xtreamPassword
                onEdited: (text) => forms.s.xtreamPassword = text
            }
        }
        LoginActionButton {
            objectName: "xtreamAction"
            Layout.fillWidth: true
            label: "Conectar & Sincronizar"
            busyLabel: "Conectando ao servidor..."
            busy: forms.s.isBusy
            onTapped: forms.s.saveXtream()
        }
    }

    // --- Tab 2: web portal ------------------------------------------------------------------------
    ColumnLayout {
        objectName: "portalForm"
        visible: forms.s.selectedTab === 2
        Layout.fillWidth: true
        spacing: 12
        onVisibleChanged: if (visible) forms.s.refillDeviceField()
        Text {
            text: "Gerenciamento Remoto via Portal Web"
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Você pode adicionar suas listas pelo celular ou computador sem precisar digitar no controle da TV:"
            color: OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 13
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: steps.implicitHeight + 24
            radius: 12
            color: "#0A1813"
            border.color: "#1B3A2E"
            ColumnLayout {
                id: steps
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                spacing: 6
                Repeater {
                    model: ["1. Acesse: " + forms.s.portalUrl,
                            "2. Digite seu MAC: " + forms.s.deviceId,
                            "3. Digite sua Chave (PIN): " + forms.s.deviceKey,
                            "4. Clique no botão abaixo para puxar a lista configurada na nuvem:"]
                    delegate: Text {
                        required property string modelData
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: modelData
                        color: OrbitTheme.textBody
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 13
                    }
                }
            }
        }
        LoginField {
            Layout.fillWidth: true
            fieldObjectName: "deviceField"
            label: "Endereço MAC do Aparelho"
            hint: "Ex: 00:1a:79:95:a1:46"
            text: forms.s.deviceField
            onEdited: (text) => forms.s.deviceField = text
        }
        LoginField {
            Layout.fillWidth: true
            fieldObjectName: "deviceKeyField"
            label: "Chave do Aparelho (PIN)"
            hint: "6 dígitos, só para outro aparelho"
            password: true
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly
            text: forms.s.deviceKeyField
            onEdited: (text) => forms.s.deviceKeyField = text
        }
        LoginActionButton {
            objectName: "portalAction"
            Layout.fillWidth: true
            label: "Sincronizar Listas do Portal"
            busyLabel: "Buscando listas na nuvem..."
            busy: forms.s.isBusy
            onTapped: forms.s.connectWithMac()
        }
    }

    // --- Tab 3: M3U -------------------------------------------------------------------------------
    ColumnLayout {
        objectName: "m3uForm"
        visible: forms.s.selectedTab === 3
        Layout.fillWidth: true
        spacing: 12
        LoginField {
            Layout.fillWidth: true
            fieldObjectName: "m3uNameField"
            label: "Nome da Lista"
            hint: "Ex: Lista Esportes & Filmes"
            text: forms.s.m3uName
            onEdited: (text) => forms.s.m3uName = text
        }
        LoginField {
            Layout.fillWidth: true
            fieldObjectName: "m3uUrlField"
            label: "URL da Lista M3U / M3U8"
            hint: "http://.../playlist.m3u"
            text: forms.s.m3uUrl
            onEdited: (text) => forms.s.m3uUrl = text
        }
        LoginActionButton {
            objectName: "m3uAction"
            Layout.fillWidth: true
            label: "Carregar Lista M3U"
            busyLabel: "Processando lista M3U..."
            busy: forms.s.isBusy
            onTapped: forms.s.saveM3u()
        }
    }
}
