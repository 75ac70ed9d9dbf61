import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// A pill of the films and series screens' left column: back, collections and categories.
Item {
    id: pill

    property string label: ""
    property string icon: ""
    property bool selected: false
    property bool locked: false
    readonly property bool hovered: hover.hovered

    signal tapped()

    implicitHeight: 44
    implicitWidth: 220

    Glow {
        anchors.fill: box
        source: box
        visible: pill.selected
        radius: 8
        samples: 17
        color: OrbitTheme.brandGreenAlpha(0x40)
    }

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 14
        color: pill.selected ? "#0D281F" : pill.hovered ? "#0F2019" : "#081611"
        border.width: pill.selected ? 1.6 : 1
        border.color: pill.selected ? OrbitTheme.brandGreen : pill.hovered ? OrbitTheme.brandGreenAlpha(0x99) : "#143529"
        Behavior on color { ColorAnimation { duration: 140 } }
        Behavior on border.color { ColorAnimation { duration: 140 } }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10
        IconText {
            visible: pill.icon !== ""
            icon: pill.icon
            size: 18
            color: pill.selected ? OrbitTheme.brandGreen : "#D1D5DB"
        }
        Text {
            Layout.fillWidth: true
            text: pill.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: pill.selected || pill.hovered ? "white" : "#D1D5DB"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
            font.weight: pill.selected ? Font.Bold : Font.Medium
        }
        IconText {
            objectName: "lockIcon"
            visible: pill.locked
            icon: "lock"
            size: 16
            color: OrbitTheme.error
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: pill.tapped() }
}
