pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The full-window player over a black background: picture (or the loading and error views),
// on-screen display, channel list, caption box, channel-entry box and the provider broadcast.
FocusScope {
    id: screen
    objectName: "playerScreen"

    required property PlayerScreenState playerState
    readonly property VideoController controller: playerState.controller
    readonly property bool pictureReady: controller !== null && controller.initialized

    focus: true
    Component.onCompleted: {
        playerState.start()
        forceActiveFocus()
    }
    Component.onDestruction: playerState.dispose()

    Keys.onPressed: (event) => { event.accepted = screen.playerState.handleKey(event.key, event.isAutoRepeat) }

    Rectangle { anchors.fill: parent; color: "black" }

    // --- Picture ---------------------------------------------------------------------------------
    Item {
        id: pictureArea
        anchors.fill: parent
        clip: true

        readonly property real sourceRatio: screen.controller && screen.controller.aspectRatio > 0
                                            ? screen.controller.aspectRatio : 16 / 9
        readonly property bool fill: screen.playerState.aspectFill
        readonly property real ratio: fill ? sourceRatio
                                           : screen.playerState.aspectRatio > 0 ? screen.playerState.aspectRatio : sourceRatio
        readonly property bool wider: width / Math.max(1, height) > ratio
        // fill covers the window and crops; the other modes fit the chosen ratio inside it.
        readonly property bool matchHeight: fill ? !wider : wider

        VideoSurface {
            objectName: "videoSurface"
            anchors.centerIn: parent
            controller: screen.controller
            width: pictureArea.matchHeight ? pictureArea.height * pictureArea.ratio : pictureArea.width
            height: pictureArea.matchHeight ? pictureArea.height : pictureArea.width / pictureArea.ratio
        }

        TapHandler { onTapped: screen.playerState.toggleOsd() }
    }

    PlayerStatusViews {
        anchors.fill: parent
        visible: !screen.pictureReady
        playerState: screen.playerState
        Rectangle { anchors.fill: parent; color: "black"; z: -1 }
    }

    // Qt Quick repeats hover events while the scene changes under a resting pointer; only a
    // pointer that really moved shows the OSD.
    HoverHandler {
        property point last: Qt.point(-1, -1)
        onPointChanged: {
            const at = point.scenePosition
            if (at.x === last.x && at.y === last.y) return
            last = at
            screen.playerState.resetOsdTimer()
        }
    }

    // --- On-screen display -----------------------------------------------------------------------
    PlayerOsd {
        anchors.fill: parent
        playerState: screen.playerState
        onTracksRequested: trackPanel.open()
    }

    PlayerChannelList {
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: Math.min(360, screen.width)
        visible: screen.playerState.isLive && screen.playerState.showChannelList
        playerState: screen.playerState
    }

    // --- Caption box -----------------------------------------------------------------------------
    Rectangle {
        objectName: "captionBox"
        visible: screen.playerState.subtitleText.trim() !== "" && screen.playerState.selectedSubtitleTrack >= 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: screen.playerState.osdVisible ? 110 : 36
        width: Math.min(caption.implicitWidth + 32, screen.width - 96)
        height: caption.implicitHeight + 16
        radius: 8
        color: "#CC000000"
        border.color: "#33FFFFFF"
        Text {
            id: caption
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: screen.playerState.subtitleText
            color: "white"
            style: Text.Raised
            styleColor: "#CC000000"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 20
            font.weight: Font.Bold
        }
    }

    // --- Channel entry ---------------------------------------------------------------------------
    ChannelEntryBox {
        anchors { top: parent.top; right: parent.right; topMargin: 32; rightMargin: 32 }
        active: screen.playerState.keypadActive
        buffer: screen.playerState.keypadBuffer
        candidateName: screen.playerState.keypadCandidateName
    }

    // --- Provider broadcast ----------------------------------------------------------------------
    Rectangle {
        objectName: "broadcastBanner"
        visible: screen.playerState.broadcastMessage !== ""
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        height: bannerRow.implicitHeight + 28
        radius: 16
        color: "#F2101A2E"
        border.color: "#663B82F6"
        border.width: 1.2
        RowLayout {
            id: bannerRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 14
            Rectangle {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 12
                color: "#333B82F6"
                IconText { anchors.centerIn: parent; icon: "campaign"; size: 24; color: "#60A5FA" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: "COMUNICADO DO PROVEDOR"
                    color: "#93C5FD"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    font.letterSpacing: 1.2
                }
                Text {
                    objectName: "broadcastText"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: screen.playerState.broadcastMessage
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                }
            }
            ToolButton {
                objectName: "closeBroadcast"
                contentItem: IconText { icon: "close"; size: 22 }
                background: null
                onClicked: screen.playerState.dismissBroadcast()
            }
        }
    }

    FloatingNotice { id: notice }

    Connections {
        target: screen.playerState
        function onNoticeRequested(text: string, icon: string, tone: string, width: int, durationMs: int) {
            notice.show(text, icon, tone, width, durationMs)
        }
    }

    TrackSelectionPanel {
        id: trackPanel
        parent: screen
        playerState: screen.playerState
    }
}
