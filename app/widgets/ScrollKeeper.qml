import QtQuick
import OrbitPlayer

// Keeps a vertical list's scroll position under `key` for the run: what the viewer scrolls to
// (drag, flick or wheel) is kept, and restored when the list is made, when the key changes and
// after the list's rows were replaced.
QtObject {
    id: keeper

    required property Flickable target
    property string key: ""

    function restore() {
        if (!target) return
        const saved = ScrollMemory.position(key)
        const last = Math.max(target.originY, target.contentHeight - target.height + target.originY)
        target.contentY = Math.min(Math.max(saved, target.originY), last)
    }

    onKeyChanged: Qt.callLater(restore)
    Component.onCompleted: Qt.callLater(restore)

    readonly property Connections scrolled: Connections {
        target: keeper.target
        function onContentYChanged() {
            if (keeper.target.moving && keeper.key !== "")
                ScrollMemory.setPosition(keeper.key, keeper.target.contentY)
        }
        function onModelChanged() { Qt.callLater(keeper.restore) }
        function onCountChanged() { Qt.callLater(keeper.restore) }
    }
}
