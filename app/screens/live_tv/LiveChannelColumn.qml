pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The wide layout's channel list: the title with the switch to the guide grid, and the channels
// of the current choice as tiles.
Item {
    id: column
    objectName: "liveChannelColumn"

    required property LiveTvScreenState liveState

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                implicitWidth: 4
                implicitHeight: 22
                radius: 2
                color: OrbitTheme.brandGreen
            }
            Text {
                objectName: "liveTitle"
                Layout.fillWidth: true
                text: column.liveState.title
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "gridChip"
                implicitWidth: gridChipRow.implicitWidth + 20
                implicitHeight: 32
                radius: 16
                color: gridChipHover.hovered ? OrbitTheme.brandGreenAlpha(0x33) : OrbitTheme.brandGreenAlpha(0x1A)
                border.color: OrbitTheme.brandGreenAlpha(0x80)
                border.width: 1
                RowLayout {
                    id: gridChipRow
                    anchors.centerIn: parent
                    spacing: 6
                    IconText { icon: "calendar_view_week"; size: 16; color: OrbitTheme.brandGreen }
                    Text {
                        text: "Grade"
                        color: OrbitTheme.brandGreenLight
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.Bold
                    }
                }
                HoverHandler { id: gridChipHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: column.liveState.isGridMode = true }
                ToolTip.visible: gridChipHover.hovered
                ToolTip.text: "Alternar para Grade EPG"
                ToolTip.delay: 500
            }
        }

        ListView {
            id: channelList
            objectName: "liveChannelList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 12
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: column.liveState.channels
            delegate: ChannelTile {
                required property int index
                width: ListView.view.width
                selected: channelId === column.liveState.selectedChannelId
                onTapped: column.liveState.selectChannelAt(index)
                onDoubleTapped: column.liveState.playChannelAt(index)
                onFavoriteToggled: column.liveState.toggleFavoriteAt(index)
            }
            ScrollKeeper {
                target: channelList
                key: "live_tv_channels_list_" + column.liveState.selectedCategoryId
            }

            Text {
                objectName: "liveEmpty"
                anchors.centerIn: parent
                visible: channelList.count === 0
                text: "Nenhum canal encontrado."
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 15
            }
        }
    }
}
