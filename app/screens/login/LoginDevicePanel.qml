pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The login screen's left panel: the device card, the connected list and the saved lists.
ColumnLayout {
    id: panel

    property LoginPlaylistState loginState

    spacing: 14

    component Card: Rectangle {
        default property alias content: body.data
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + 32
        radius: 18
        color: "#0A1813"
        border.color: "#1B3A2E"
        ColumnLayout {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 10
        }
    }
    component Small: Text {
        color: OrbitTheme.textMuted
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 12
    }

    // --- Device card --------------------------------------------------------------------------
    Card {
        objectName: "deviceCard"
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "ENDEREÇO MAC DO APARELHO"
                elide: Text.ElideRight
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 1.1
            }
            Rectangle {
                implicitWidth: keyBadge.implicitWidth + 16
                implicitHeight: 22
                radius: 11
                color: OrbitTheme.brandGreenAlpha(0x26)
                Text {
                    id: keyBadge
                    objectName: "deviceKeyBadge"
                    anchors.centerIn: parent
                    text: "PIN: " + panel.loginState.deviceKey
                    color: OrbitTheme.brandGreenLight
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.Bold
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            TextEdit {
                objectName: "deviceIdText"
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                text: panel.loginState.deviceId
                color: "white"
                font.family: "monospace"
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "copyMacButton"
                implicitWidth: 36
                implicitHeight: 36
                radius: 10
                color: copyHover.hovered ? "#1F3A2E" : "#12271F"
                IconText {
                    anchors.centerIn: parent
                    icon: panel.loginState.macCopied ? "check" : "content_copy"
                    size: 18
                    color: OrbitTheme.brandGreen
                }
                HoverHandler { id: copyHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: panel.loginState.copyMac() }
                ToolTip.visible: copyHover.hovered
                ToolTip.text: "Copiar MAC"
            }
        }
        Small {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Envie listas pelo portal: " + panel.loginState.portalUrl
        }
    }

    // --- Connection card ----------------------------------------------------------------------
    Card {
        objectName: "connectionCard"
        RowLayout {
            spacing: 8
            Rectangle {
                implicitWidth: 10
                implicitHeight: 10
                radius: 5
                color: panel.loginState.connected ? OrbitTheme.brandGreen : "#6B7280"
            }
            Text {
                objectName: "connectionStatus"
                text: panel.loginState.connected ? "LISTA CONECTADA" : "NENHUMA CONEXÃO"
                color: panel.loginState.connected ? OrbitTheme.brandGreenLight : OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1.1
            }
        }
        RowLayout {
            visible: panel.loginState.connected
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: panel.loginState.activeName
                    elide: Text.ElideRight
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                Small { text: panel.loginState.activeKind }
            }
            Rectangle {
                objectName: "disconnectButton"
                implicitWidth: disconnectLabel.implicitWidth + 24
                implicitHeight: 34
                radius: 10
                color: disconnectHover.hovered ? "#33EF4444" : "#1AEF4444"
                border.color: "#66EF4444"
                opacity: panel.loginState.isBusy ? 0.5 : 1
                Text {
                    id: disconnectLabel
                    anchors.centerIn: parent
                    text: "Desconectar"
                    color: "#FCA5A5"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
                HoverHandler { id: disconnectHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: if (!panel.loginState.isBusy) panel.loginState.disconnectActivePlaylist() }
            }
        }
    }

    // --- Saved lists --------------------------------------------------------------------------
    Card {
        objectName: "savedListsCard"
        visible: panel.loginState.savedLists.length > 0
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "savedListsHeading"
                Layout.fillWidth: true
                text: "Listas Salvas (" + panel.loginState.savedLists.length + ")"
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                objectName: "clearListsButton"
                text: "Limpar"
                color: OrbitTheme.error
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Bold
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: panel.loginState.clearSaved() }
            }
        }
        Repeater {
            model: panel.loginState.savedLists
            delegate: Rectangle {
                id: savedRow
                required property var modelData
                objectName: "savedList_" + modelData.id
                Layout.fillWidth: true
                Layout.topMargin: 6
                implicitHeight: 54
                radius: 12
                color: modelData.active ? OrbitTheme.brandGreenAlpha(0x1F) : "#0D1D17"
                border.color: modelData.active ? OrbitTheme.brandGreenAlpha(0x80) : "#16271F"
                RowLayout {
                    anchors { fill: parent; leftMargin: 12; rightMargin: 8 }
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: savedRow.modelData.name
                            elide: Text.ElideRight
                            color: "white"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        Small { text: savedRow.modelData.kind }
                    }
                    Rectangle {
                        objectName: "connectSaved"
                        visible: !savedRow.modelData.active
                        implicitWidth: connectLabel.implicitWidth + 20
                        implicitHeight: 30
                        radius: 9
                        color: connectHover.hovered ? "#0EA371" : OrbitTheme.brandGreen
                        Text {
                            id: connectLabel
                            anchors.centerIn: parent
                            text: "Conectar"
                            color: "#03140D"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 12
                            font.weight: Font.Bold
                        }
                        HoverHandler { id: connectHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler {
                            onTapped: if (!panel.loginState.isBusy) panel.loginState.connectSaved(savedRow.modelData.id)
                        }
                    }
                    IconText {
                        objectName: "deleteSaved"
                        width: 30
                        height: 30
                        icon: "delete_outline"
                        size: 20
                        color: deleteHover.hovered ? OrbitTheme.error : "#9CA3AF"
                        HoverHandler { id: deleteHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: panel.loginState.deleteSaved(savedRow.modelData.id) }
                        ToolTip.visible: deleteHover.hovered
                        ToolTip.text: "Excluir"
                    }
                }
            }
        }
    }
}
