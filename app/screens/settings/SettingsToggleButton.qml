import QtQuick
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// One choice of a settings option: selected with a green border, a glow and a bold white label.
Item {
    id: option

    property string label: ""
    property bool selected: false
    readonly property bool hovered: hover.hovered

    signal tapped()

    implicitHeight: 48
    implicitWidth: Math.max(140, text.implicitWidth + 40)

    Glow {
        anchors.fill: box
        source: box
        visible: option.selected
        radius: 8
        samples: 17
        color: OrbitTheme.brandGreenAlpha(0x4D)
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: 14
        color: option.hovered ? "#12271F" : "#0A1813"
        border.width: option.selected ? 2 : 1
        border.color: option.selected ? OrbitTheme.brandGreen : "#1B3A2E"
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: option.label
        color: option.selected ? "white" : "#D1D5DB"
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 14
        font.weight: option.selected ? Font.Bold : Font.Medium
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: option.tapped() }
}
