import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// A tile of the narrow settings list: icon, title, subtitle and a chevron; red when destructive.
Rectangle {
    id: tile

    property string icon: ""
    property string title: ""
    property string subtitle: ""
    property bool destructive: false

    signal tapped()

    implicitHeight: 68
    radius: 16
    color: destructive ? "#1AEF4444" : hover.hovered ? "#0F2019" : "#0A1813"
    border.width: 1
    border.color: destructive ? "#4DEF4444" : "#143529"

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: tile.tapped() }

    RowLayout {
        anchors { fill: parent; leftMargin: 14; rightMargin: 12 }
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 12
            color: tile.destructive ? "#26EF4444" : OrbitTheme.brandGreenAlpha(0x1F)
            IconText {
                anchors.centerIn: parent
                icon: tile.icon
                size: 20
                color: tile.destructive ? OrbitTheme.error : OrbitTheme.brandGreen
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: tile.title
                elide: Text.ElideRight
                color: tile.destructive ? "#FCA5A5" : "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                objectName: "tileSubtitle"
                Layout.fillWidth: true
                text: tile.subtitle
                elide: Text.ElideRight
                color: tile.destructive ? "#F87171" : OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 12
            }
        }
        IconText {
            icon: "chevron_right"
            size: 22
            color: tile.destructive ? OrbitTheme.error : "#6B7280"
        }
    }
}
