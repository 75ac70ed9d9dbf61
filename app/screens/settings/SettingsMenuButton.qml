import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// An entry of the settings menu: green border, icon and bold label when selected, red tones
// when destructive; hover brightens border and fill.
Rectangle {
    id: button

    property string icon: ""
    property string label: ""
    property bool selected: false
    property bool destructive: false
    readonly property bool hovered: hover.hovered
    readonly property color tone: destructive ? OrbitTheme.error : OrbitTheme.brandGreen

    signal tapped()

    implicitHeight: 46
    radius: 14
    color: destructive ? (hovered ? "#33EF4444" : "#1AEF4444")
                       : selected ? "#0D281F" : hovered ? "#0F2019" : "transparent"
    border.width: selected ? 1.6 : 1
    border.color: destructive ? (hovered ? "#99EF4444" : "#4DEF4444")
                              : selected ? tone : hovered ? OrbitTheme.brandGreenAlpha(0x66) : "#143529"
    Behavior on color { ColorAnimation { duration: 140 } }
    Behavior on border.color { ColorAnimation { duration: 140 } }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: button.tapped() }

    RowLayout {
        anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
        spacing: 12
        IconText {
            icon: button.icon
            size: 20
            color: button.destructive || button.selected ? button.tone : "#9CA3AF"
        }
        Text {
            Layout.fillWidth: true
            text: button.label
            elide: Text.ElideRight
            color: button.destructive ? "#FCA5A5" : button.selected || button.hovered ? "white" : "#D1D5DB"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
            font.weight: button.selected ? Font.Bold : Font.Medium
        }
    }
}
