pragma ComponentBehavior: Bound
import QtQuick

// Indeterminate circular progress: an arc that turns and breathes.
Item {
    id: ring

    property color color: "white"
    property real strokeWidth: 4
    property bool running: visible
    property real sweep: 0.25  // share of the circle the arc covers

    implicitWidth: 40
    implicitHeight: 40

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = Math.min(width, height) / 2 - ring.strokeWidth / 2;
            ctx.lineWidth = ring.strokeWidth;
            ctx.lineCap = "round";
            ctx.strokeStyle = ring.color;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * ring.sweep);
            ctx.stroke();
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1100
            loops: Animation.Infinite
            running: ring.running
        }
    }

    SequentialAnimation on sweep {
        running: ring.running
        loops: Animation.Infinite
        NumberAnimation { from: 0.12; to: 0.75; duration: 700; easing.type: Easing.InOutCubic }
        NumberAnimation { from: 0.75; to: 0.12; duration: 700; easing.type: Easing.InOutCubic }
    }

    onSweepChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
}
