import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// A short notice floating over the bottom of the screen: an icon and a line on a coloured box.
Rectangle {
    id: notice
    objectName: "floatingNotice"

    property string text: ""
    property string icon: "info"
    property string tone: "info"  // "info" (blue) or "success" (green)

    function show(text: string, icon: string, tone: string, width: int, durationMs: int) {
        notice.text = text
        notice.icon = icon
        notice.tone = tone
        notice.width = width
        notice.opacity = 1
        hideTimer.interval = durationMs
        hideTimer.restart()
    }

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 32
    height: row.implicitHeight + 24
    radius: 12
    color: tone === "success" ? "#15803D" : "#1D4ED8"
    opacity: 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Timer {
        id: hideTimer
        onTriggered: notice.opacity = 0
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        IconText { icon: notice.icon; size: 20 }
        Text {
            objectName: "floatingNoticeText"
            Layout.fillWidth: true
            text: notice.text
            wrapMode: Text.WordWrap
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
}
