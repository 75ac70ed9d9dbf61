import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// A sidebar entry: icon, label and an optional badge; selected, hovered or focused, or plain.
Rectangle {
    id: item

    property string icon: ""
    property string label: ""
    property bool selected: false
    property string badgeText: ""
    property color badgeColor: OrbitTheme.brandGreen
    // Pointer over it or keyboard focus on it, whichever happened last.
    property bool hovered: false

    signal tapped()

    implicitHeight: 46
    radius: 12
    activeFocusOnTab: true
    color: selected ? OrbitTheme.brandGreenAlpha(0x26) : hovered ? "#10261E" : "transparent"
    border.width: selected || hovered ? 1 : 0
    border.color: selected ? OrbitTheme.brandGreen : "#153327"
    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }

    onActiveFocusChanged: hovered = activeFocus
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: item.hovered = hovered
    }
    TapHandler { onTapped: item.tapped() }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 12
        spacing: 12
        IconText {
            icon: item.icon
            size: 22
            color: item.selected ? OrbitTheme.brandGreen : item.hovered ? OrbitTheme.textPrimary : "#557367"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Text {
            Layout.fillWidth: true
            text: item.label
            elide: Text.ElideRight
            color: item.selected || item.hovered ? OrbitTheme.textPrimary : "#8BA59B"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
            font.weight: item.selected ? Font.Bold : Font.Medium
        }
        Rectangle {
            visible: item.badgeText !== ""
            implicitWidth: badge.implicitWidth + 12
            implicitHeight: 18
            radius: 6
            color: item.badgeColor
            Text {
                id: badge
                anchors.centerIn: parent
                text: item.badgeText
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 9
                font.weight: Font.Black
            }
        }
    }
}
