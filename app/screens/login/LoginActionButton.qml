import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// A green action button, 48 pixels high: while busy, a small progress ring and the busy text,
// and taps are ignored.
Rectangle {
    id: button

    property string label: ""
    property string icon: ""
    property bool busy: false
    property string busyLabel: ""

    signal tapped()

    implicitHeight: 48
    implicitWidth: row.implicitWidth + 40
    radius: 14
    color: busy ? OrbitTheme.brandGreenAlpha(0x80) : hover.hovered ? "#0EA371" : OrbitTheme.brandGreen
    Behavior on color { ColorAnimation { duration: 140 } }

    HoverHandler { id: hover; cursorShape: button.busy ? Qt.ArrowCursor : Qt.PointingHandCursor }
    TapHandler { onTapped: if (!button.busy) button.tapped() }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 10
        OrbitProgressRing {
            visible: button.busy
            implicitWidth: 18
            implicitHeight: 18
            strokeWidth: 2.5
            color: "#03140D"
        }
        IconText {
            visible: !button.busy && button.icon !== ""
            icon: button.icon
            size: 20
            color: "#03140D"
        }
        Text {
            objectName: "actionLabel"
            text: button.busy && button.busyLabel !== "" ? button.busyLabel : button.label
            color: "#03140D"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 15
            font.weight: Font.Bold
        }
    }
}
