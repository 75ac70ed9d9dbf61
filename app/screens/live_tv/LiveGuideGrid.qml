pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// The guide as a timeline: four hours in half-hour slots, one row per listed channel with its
// programmes from the guide cache, and the red line at the present minute. Past programmes
// replay; the others play the channel live.
Item {
    id: grid
    objectName: "liveGuideGrid"

    required property LiveTvScreenState liveState

    readonly property int headerHeight: 44
    readonly property int rowHeight: 72
    readonly property int channelColumnWidth: 240
    readonly property int timelineWidth: 1440

    component ModeButton: Rectangle {
        id: modeButton
        property string label: ""
        property string icon: ""
        property bool selected: false
        signal tapped()
        implicitWidth: modeRow.implicitWidth + 24
        implicitHeight: 36
        radius: 12
        color: selected ? OrbitTheme.brandGreen : modeHover.hovered ? OrbitTheme.brandGreenAlpha(0x26) : "#0C1A14"
        border.color: selected ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x40)
        border.width: 1
        RowLayout {
            id: modeRow
            anchors.centerIn: parent
            spacing: 6
            IconText { icon: modeButton.icon; size: 18; color: modeButton.selected ? "#03140D" : OrbitTheme.textBody }
            Text {
                text: modeButton.label
                color: modeButton.selected ? "#03140D" : OrbitTheme.textBody
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Bold
            }
        }
        HoverHandler { id: modeHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: modeButton.tapped() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle { implicitWidth: 4; implicitHeight: 40; radius: 2; color: OrbitTheme.brandGreen }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "gridTitle"
                    Layout.fillWidth: true
                    text: grid.liveState.title
                    elide: Text.ElideRight
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                Text {
                    text: "GRADE DE PROGRAMAÇÃO HORIZONTAL (EPG TIMELINE)"
                    color: OrbitTheme.brandGreen
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 1.2
                }
            }
            ModeButton {
                objectName: "listModeButton"
                label: "Lista"
                icon: "view_list"
                selected: !grid.liveState.isGridMode
                onTapped: grid.liveState.isGridMode = false
            }
            ModeButton {
                objectName: "gridModeButton"
                label: "Grade EPG"
                icon: "calendar_view_week"
                selected: grid.liveState.isGridMode
                onTapped: grid.liveState.isGridMode = true
            }
        }

        Text {
            objectName: "gridEmpty"
            visible: grid.liveState.channels.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "Nenhum canal nesta categoria."
            color: OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 15
        }

        Rectangle {
            visible: grid.liveState.channels.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 16
            color: "#07110D"
            border.color: OrbitTheme.border
            clip: true

            // --- Channel column ------------------------------------------------------------------
            Column {
                id: channelColumn
                width: grid.channelColumnWidth
                height: parent.height
                Rectangle {
                    width: parent.width
                    height: grid.headerHeight
                    color: "#0B1A14"
                    Text {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        text: "CANAIS"
                        color: OrbitTheme.textMuted
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        font.letterSpacing: 1.4
                    }
                }
                ListView {
                    id: channelRows
                    objectName: "gridChannelRows"
                    width: parent.width
                    height: parent.height - grid.headerHeight
                    clip: true
                    interactive: false
                    contentY: timelineRows.contentY  // follows the timeline's rows
                    model: grid.visible ? grid.liveState.channels : null
                    delegate: Rectangle {
                        id: channelRow
                        required property string channelId
                        required property string name
                        required property string logo
                        required property string number
                        readonly property bool selected: channelId === grid.liveState.selectedChannelId
                        width: ListView.view.width
                        height: grid.rowHeight
                        color: selected ? OrbitTheme.brandGreenAlpha(0x26) : "transparent"
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: OrbitTheme.border }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 8
                            spacing: 10
                            ChannelTileThumbnail { logoUrl: channelRow.logo; size: 38 }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    readonly property string clean: ChannelVisuals.cleanName(channelRow.name)
                                    text: channelRow.number !== "" ? channelRow.number + " " + clean : clean
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: channelRow.selected ? OrbitTheme.brandGreenLight : "white"
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    text: ChannelVisuals.qualityTag(channelRow.name)
                                    color: OrbitTheme.textMuted
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 11
                                    font.weight: Font.Bold
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                x: grid.channelColumnWidth
                width: 1
                height: parent.height
                color: OrbitTheme.border
            }

            // --- Timeline ------------------------------------------------------------------------
            Flickable {
                id: timeline
                objectName: "gridTimeline"
                x: grid.channelColumnWidth + 1
                width: parent.width - x
                height: parent.height
                clip: true
                contentWidth: grid.timelineWidth
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds

                Row {
                    id: slotHeader
                    objectName: "gridSlots"
                    Repeater {
                        model: grid.liveState.gridSlots
                        delegate: Rectangle {
                            required property string modelData
                            width: 180
                            height: grid.headerHeight
                            color: "#0B1A14"
                            Rectangle { width: 1; height: parent.height; color: OrbitTheme.border }
                            Text {
                                anchors { left: parent.left; leftMargin: 12; top: parent.top; topMargin: 7 }
                                text: parent.modelData
                                color: OrbitTheme.textBody
                                font.family: OrbitTheme.fontFamily
                                font.pixelSize: 13
                                font.weight: Font.Bold
                            }
                        }
                    }
                }

                ListView {
                    id: timelineRows
                    objectName: "gridTimelineRows"
                    y: grid.headerHeight
                    width: grid.timelineWidth
                    height: timeline.height - grid.headerHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: grid.visible ? grid.liveState.channels : null
                    delegate: Item {
                        id: timelineRow
                        required property int index
                        required property string channelId
                        // Read again whenever the row's channel, the guide or the window changes.
                        readonly property var blocks: (channelId, grid.liveState.gridSlots,
                                                       grid.liveState.timelineBlocks(index))
                        width: grid.timelineWidth
                        height: grid.rowHeight
                        clip: true
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: OrbitTheme.border }
                        Row {
                            y: 6
                            Repeater {
                                model: timelineRow.blocks
                                delegate: Item {
                                    id: block
                                    required property var modelData
                                    required property int index
                                    width: modelData.width
                                    height: grid.rowHeight - 12
                                    Rectangle {
                                        anchors.fill: parent
                                        anchors.rightMargin: 4
                                        radius: 10
                                        color: block.modelData.onAir ? OrbitTheme.brandGreenAlpha(0x2E)
                                             : block.modelData.past ? "#070D0B"
                                             : blockHover.hovered ? "#12241C" : "#0D1A15"
                                        border.color: block.modelData.onAir ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x26)
                                        border.width: block.modelData.onAir ? 1.5 : 1
                                        ColumnLayout {
                                            anchors.fill: parent
                                            anchors.margins: 10
                                            spacing: 2
                                            RowLayout {
                                                Layout.fillWidth: true
                                                spacing: 6
                                                Rectangle {
                                                    visible: block.modelData.onAir
                                                    implicitWidth: 7
                                                    implicitHeight: 7
                                                    radius: 3.5
                                                    color: OrbitTheme.brandGreen
                                                }
                                                IconText {
                                                    visible: block.modelData.past || block.modelData.continuous
                                                    icon: block.modelData.continuous ? "play_arrow" : "history"
                                                    size: 14
                                                    color: OrbitTheme.textMuted
                                                }
                                                Text {
                                                    Layout.fillWidth: true
                                                    text: block.modelData.title
                                                    elide: Text.ElideRight
                                                    maximumLineCount: 1
                                                    color: block.modelData.past ? OrbitTheme.textMuted : "white"
                                                    font.family: OrbitTheme.fontFamily
                                                    font.pixelSize: 13
                                                    font.weight: Font.DemiBold
                                                }
                                                Rectangle {
                                                    visible: block.modelData.past
                                                    implicitWidth: replayText.implicitWidth + 8
                                                    implicitHeight: 16
                                                    radius: 4
                                                    color: "#1F2937"
                                                    Text {
                                                        id: replayText
                                                        anchors.centerIn: parent
                                                        text: "REPLAY"
                                                        color: OrbitTheme.textBody
                                                        font.family: OrbitTheme.fontFamily
                                                        font.pixelSize: 9
                                                        font.weight: Font.Bold
                                                    }
                                                }
                                            }
                                            Text {
                                                visible: block.modelData.time !== ""
                                                text: block.modelData.time
                                                color: OrbitTheme.textMuted
                                                font.family: OrbitTheme.fontFamily
                                                font.pixelSize: 11
                                            }
                                        }
                                    }
                                    HoverHandler { id: blockHover; cursorShape: Qt.PointingHandCursor }
                                    TapHandler { onTapped: grid.liveState.tapTimelineBlock(timelineRow.index, block.index) }
                                }
                            }
                        }
                    }
                }

                // The present minute.
                Item {
                    objectName: "nowLine"
                    visible: grid.liveState.gridNowX >= 0
                    x: grid.liveState.gridNowX
                    width: 2.2
                    height: timeline.height
                    enabled: false
                    Rectangle { anchors.fill: parent; color: "#EF4444" }
                    // Under the slot times, so that it never covers one.
                    Rectangle {
                        anchors { top: parent.top; topMargin: grid.headerHeight - 19; horizontalCenter: parent.horizontalCenter }
                        width: nowLabel.implicitWidth + 10
                        height: 16
                        radius: 4
                        color: "#EF4444"
                        Text {
                            id: nowLabel
                            anchors.centerIn: parent
                            text: "AGORA"
                            color: "white"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 9
                            font.weight: Font.Black
                        }
                    }
                }
            }
        }
    }
}
