pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The live player's channel list at the left edge: the category chip and "Todos", and the
// channels to zap to. The one playing is highlighted.
Rectangle {
    id: panel
    objectName: "playerChannelList"

    required property PlayerScreenState playerState

    width: 360
    color: "#F2050B08"
    border.color: OrbitTheme.border

    component Chip: Rectangle {
        id: chip
        property string label: ""
        property bool selected: false
        signal tapped()
        implicitWidth: Math.min(chipText.implicitWidth + 24, 200)
        implicitHeight: 30
        radius: 15
        color: selected ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x1A)
        border.color: selected ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x40)
        Text {
            id: chipText
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: chip.label
            color: chip.selected ? "black" : OrbitTheme.textPrimary
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        TapHandler { onTapped: chip.tapped() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "Canais Disponíveis"
                color: OrbitTheme.textPrimary
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            ToolButton {
                objectName: "closeChannelList"
                contentItem: IconText { icon: "close"; size: 22 }
                background: null
                onClicked: panel.playerState.showChannelList = false
            }
        }

        RowLayout {
            visible: panel.playerState.categoryName !== ""
            spacing: 8
            Chip {
                objectName: "categoryChip"
                label: panel.playerState.categoryName
                selected: panel.playerState.sameCategoryOnly
                onTapped: panel.playerState.sameCategoryOnly = true
            }
            Chip {
                objectName: "allChip"
                label: "Todos"
                selected: !panel.playerState.sameCategoryOnly
                onTapped: panel.playerState.sameCategoryOnly = false
            }
        }

        ListView {
            id: list
            objectName: "channelListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: panel.playerState.channelList
            reuseItems: true
            ScrollBar.vertical: ScrollBar {}

            delegate: Rectangle {
                id: row
                required property int index
                required property string name
                required property string logo
                required property string categoryName
                required property bool isCurrent
                width: list.width
                height: 56
                radius: 10
                color: isCurrent ? OrbitTheme.brandGreenAlpha(0x26) : rowHover.hovered ? "#14FFFFFF" : "transparent"
                HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: panel.playerState.playChannelAt(row.index) }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 10
                    ChannelTileThumbnail { logoUrl: row.logo; size: 40 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: row.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: row.isCurrent ? OrbitTheme.brandGreen : OrbitTheme.textPrimary
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: row.isCurrent ? Font.Bold : Font.Normal
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.categoryName
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: OrbitTheme.textMuted
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 11
                        }
                    }
                }
            }

            Text {
                objectName: "emptyChannelList"
                anchors.centerIn: parent
                visible: list.count === 0
                text: "Nenhum canal nesta categoria."
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
            }
        }
    }
}
