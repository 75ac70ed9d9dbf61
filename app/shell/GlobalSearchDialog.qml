pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import OrbitPlayer

// "Buscar em todo o Orbit Player...": live channels and films of the loaded catalogue.
Popup {
    id: dialog
    objectName: "globalSearchDialog"

    signal chosen(string name, string url, string type, string artworkUrl)

    property GlobalSearchDialogState search: GlobalSearchDialogState {}

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(650, parent ? parent.width - 80 : 650)
    height: Math.min(600, parent ? parent.height - 80 : 600)
    padding: 20
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onOpened: field.forceActiveFocus()
    onClosed: field.clear()  // every opening starts empty
    T.Overlay.modal: Rectangle { color: "#B3000000" }

    background: Rectangle {
        color: OrbitTheme.cardFill
        radius: 22
        border.color: OrbitTheme.border
        border.width: 1.2
    }

    component Heading: Text {
        color: OrbitTheme.textMuted
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 1.2
    }

    component ResultRow: Rectangle {
        id: row
        required property var hit
        property string icon: ""
        width: parent ? parent.width : 0
        implicitHeight: 56
        radius: 12
        color: rowHover.hovered ? OrbitTheme.brandGreenAlpha(0x1A) : "transparent"
        HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: dialog.chosen(row.hit.name, row.hit.url, row.hit.type, row.hit.artworkUrl) }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 12
            IconText { icon: row.icon; size: 22; color: OrbitTheme.brandGreen }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    Layout.fillWidth: true
                    text: row.hit.name
                    elide: Text.ElideRight
                    color: OrbitTheme.textPrimary
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
                Text {
                    Layout.fillWidth: true
                    text: row.hit.detail
                    elide: Text.ElideRight
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 12
                }
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 14

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 52
            radius: 14
            color: OrbitTheme.panel
            border.color: field.activeFocus ? OrbitTheme.brandGreen : OrbitTheme.border
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 8
                spacing: 10
                IconText { icon: "search"; size: 22; color: OrbitTheme.textMuted }
                TextField {
                    id: field
                    objectName: "globalSearchField"
                    Layout.fillWidth: true
                    placeholderText: "Buscar em todo o Orbit Player..."
                    placeholderTextColor: OrbitTheme.textDim
                    color: OrbitTheme.textPrimary
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                    background: null
                    onTextChanged: dialog.search.query = text
                }
                ToolButton {
                    objectName: "globalSearchClear"
                    visible: field.text !== ""
                    contentItem: IconText { icon: "close"; size: 20; color: OrbitTheme.textMuted }
                    background: null
                    onClicked: field.clear()
                }
            }
        }

        Text {
            objectName: "globalSearchHint"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: dialog.search.query === ""
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "Digite o nome de um canal, filme ou série."
            color: OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: dialog.search.query !== ""
            contentHeight: results.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // A plain column: rows come and go with every keystroke, which layouts do not survive
            // well (their engine may keep a removed row).
            Column {
                id: results
                width: parent.width
                spacing: 4
                Heading { visible: dialog.search.channels.length > 0; text: "CANAIS AO VIVO" }
                Repeater {
                    model: dialog.search.channels
                    delegate: ResultRow {
                        required property var modelData
                        hit: modelData
                        icon: "live_tv"
                    }
                }
                Item { visible: dialog.search.films.length > 0; width: 1; height: 14 }
                Heading { visible: dialog.search.films.length > 0; text: "FILMES & VOD" }
                Repeater {
                    model: dialog.search.films
                    delegate: ResultRow {
                        required property var modelData
                        hit: modelData
                        icon: "movie"
                    }
                }
            }
        }
    }
}
