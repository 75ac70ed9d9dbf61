pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// The live TV section: on wide windows the category column, then the channel list with the
// detail panel or the guide grid; on narrow ones a single column with chips.
FocusScope {
    id: screen
    objectName: "liveTvScreen"

    required property LiveTvScreenState liveState
    readonly property bool mobile: width < 750 || width < height

    signal playRequested(string title, string url, string type, string artworkUrl, string categoryId,
                         string categoryName)
    signal backRequested()

    focus: true
    // Started once the view is complete: its lists take their models then.
    Component.onCompleted: {
        liveState.promptContext = screen
        Qt.callLater(liveState.start)
    }
    Component.onDestruction: liveState.dispose()

    Connections {
        target: screen.liveState
        function onPlayRequested(title: string, url: string, type: string, artworkUrl: string,
                                 categoryId: string, categoryName: string) {
            screen.playRequested(title, url, type, artworkUrl, categoryId, categoryName)
        }
        function onBackRequested() { screen.backRequested() }
    }

    Keys.onPressed: (event) => {
        if (!screen.mobile && screen.liveState.handleKey(event.key, event.isAutoRepeat))
            event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: OrbitTheme.background
    }

    // --- Wide (each layout is made only while it is the one shown) --------------------------------
    Repeater {
        model: screen.mobile ? 0 : 1
        delegate: RowLayout {
            objectName: "liveDesktopLayout"
            width: screen.width
            height: screen.height
            spacing: 0

            LiveCategoryColumn {
                Layout.preferredWidth: 280
                Layout.fillHeight: true
                liveState: screen.liveState
            }

            LiveGuideGrid {
                visible: screen.liveState.isGridMode
                Layout.fillWidth: true
                Layout.fillHeight: true
                liveState: screen.liveState
            }

            LiveChannelColumn {
                visible: !screen.liveState.isGridMode
                Layout.preferredWidth: 410
                Layout.fillHeight: true
                liveState: screen.liveState
            }

            Item {
                visible: !screen.liveState.isGridMode
                Layout.fillWidth: true
                Layout.fillHeight: true

                LiveEpgDetailPanel {
                    anchors.fill: parent
                    visible: screen.liveState.selectedChannelId !== ""
                    liveState: screen.liveState
                }
                Text {
                    objectName: "noChannelSelected"
                    anchors.centerIn: parent
                    visible: screen.liveState.selectedChannelId === ""
                    text: "Selecione um canal para ver a programação."
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                }
            }
        }
    }

    ChannelEntryBox {
        anchors { top: parent.top; right: parent.right; topMargin: 24; rightMargin: 24 }
        active: !screen.mobile && screen.liveState.keypadActive
        buffer: screen.liveState.keypadBuffer
        candidateName: screen.liveState.keypadCandidateName
    }

    // --- Narrow ----------------------------------------------------------------------------------
    Repeater {
        model: screen.mobile ? 1 : 0
        delegate: LiveMobileLayout {
            width: screen.width
            height: screen.height
            liveState: screen.liveState
        }
    }
}
