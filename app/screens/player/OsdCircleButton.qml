import QtQuick
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// A round button of the player's centre controls; the primary one is filled green.
Item {
    id: button

    property string icon: ""
    property real diameter: 48
    property int iconSize: 24
    property bool primary: false
    readonly property bool hovered: hover.hovered

    signal tapped()

    width: diameter
    height: diameter
    scale: hovered ? 1.1 : 1.0
    Behavior on scale { NumberAnimation { duration: 120 } }

    Glow {
        anchors.fill: circle
        source: circle
        visible: button.primary
        radius: 14
        samples: 21
        color: OrbitTheme.brandGreenAlpha(0x66)
    }

    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        color: button.primary ? OrbitTheme.brandGreen : button.hovered ? "#3DFFFFFF" : "#73000000"
        border.width: button.primary ? 0 : 1.2
        border.color: button.hovered ? OrbitTheme.brandGreen : "#3DFFFFFF"
    }

    IconText {
        anchors.centerIn: parent
        icon: button.icon
        size: button.iconSize
        color: button.primary ? "black" : "white"
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: button.tapped() }
}
