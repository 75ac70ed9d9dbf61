pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// The live screen's desktop channel row: logo, number and quality, name, favourite heart.
Rectangle {
    id: tile

    required property string channelId
    required property string name
    required property string logo
    required property string number
    required property bool isFavorite
    property bool selected: false
    property bool hovered: hover.hovered

    signal tapped()
    signal doubleTapped()
    signal favoriteToggled()

    height: 82
    radius: 16
    color: selected ? OrbitTheme.brandGreenAlpha(0x33) : hovered ? OrbitTheme.brandGreenAlpha(0x1F) : OrbitTheme.brandGreenAlpha(0x0D)
    border.color: selected ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x26)
    border.width: selected ? 1.8 : 1.1
    Behavior on color { ColorAnimation { duration: 140 } }
    Behavior on border.color { ColorAnimation { duration: 140 } }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler {
        onSingleTapped: tile.tapped()
        onDoubleTapped: tile.doubleTapped()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 12

        ChannelTileThumbnail { logoUrl: tile.logo; size: 56 }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            RowLayout {
                spacing: 6
                Text {
                    text: tile.number !== "" ? tile.number : "#" + tile.channelId
                    color: OrbitTheme.brandGreen
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                }
                Rectangle {
                    implicitWidth: quality.implicitWidth + 10
                    implicitHeight: 16
                    radius: 4
                    color: OrbitTheme.brandGreenAlpha(0x26)
                    Text {
                        id: quality
                        anchors.centerIn: parent
                        text: ChannelVisuals.qualityTag(tile.name)
                        color: OrbitTheme.brandGreenLight
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 9
                        font.weight: Font.Bold
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: tile.name
                elide: Text.ElideRight
                maximumLineCount: 1
                color: tile.selected ? "white" : OrbitTheme.textPrimary
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 15
                font.weight: tile.selected ? Font.Bold : Font.DemiBold
            }
            Text {
                text: "Transmissão Ao Vivo"
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 11
            }
        }

        IconText {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            icon: tile.isFavorite ? "favorite" : "favorite_border"
            size: 22
            color: tile.isFavorite ? OrbitTheme.brandGreen : OrbitTheme.textMuted
            TapHandler { onTapped: tile.favoriteToggled() }
        }
    }
}
