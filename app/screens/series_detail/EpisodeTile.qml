import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// One episode: thumbnail with a play circle, title and length, plot; a play badge (compact) or
// an "Assistir" button (wide). Anywhere on the row plays it.
Rectangle {
    id: tile
    objectName: "episodeTile"

    // {title, durationMinutes, plot, image, url}
    property var episode: ({})
    property bool compact: false
    readonly property bool hovered: pointer.hovered

    signal play()

    implicitHeight: row.implicitHeight + (compact ? 20 : 28)
    radius: compact ? 14 : 18
    color: hovered ? "#14251E" : "#0C1813"
    border.width: 1
    border.color: hovered ? OrbitTheme.brandGreenAlpha(0x80) : OrbitTheme.border
    Behavior on color { ColorAnimation { duration: 140 } }

    HoverHandler { id: pointer; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: tile.play() }

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: tile.compact ? 10 : 14; rightMargin: tile.compact ? 12 : 16 }
        spacing: tile.compact ? 12 : 18

        Rectangle {
            Layout.preferredWidth: tile.compact ? 80 : 120
            Layout.preferredHeight: tile.compact ? 50 : 70
            Layout.alignment: Qt.AlignTop
            radius: 10
            color: "#08110D"
            clip: true
            Image {
                anchors.fill: parent
                visible: status === Image.Ready
                source: tile.episode.image ?? ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 240
            }
            Rectangle {
                anchors.centerIn: parent
                width: tile.compact ? 26 : 34
                height: width
                radius: width / 2
                color: tile.hovered ? OrbitTheme.brandGreen : "#99000000"
                IconText { anchors.centerIn: parent; icon: "play_arrow"; size: parent.width * 0.7; color: "white" }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            // The title as wide as its text (up to the room left), the length right after it.
            Item {
                Layout.fillWidth: true
                implicitHeight: title.implicitHeight
                Text {
                    id: title
                    objectName: "episodeTitle"
                    width: Math.min(implicitWidth, parent.width - (duration.visible ? duration.implicitWidth + 8 : 0))
                    text: tile.episode.title ?? ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: tile.hovered ? OrbitTheme.brandGreenLight : OrbitTheme.textPrimary
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: tile.compact ? 14 : 16
                    font.weight: Font.Bold
                }
                Text {
                    id: duration
                    objectName: "episodeDuration"
                    x: title.width + 8
                    anchors.verticalCenter: title.verticalCenter
                    visible: (tile.episode.durationMinutes ?? 0) > 0
                    text: (tile.episode.durationMinutes ?? 0) + " min"
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 12
                }
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: tile.episode.plot ?? ""
                wrapMode: Text.Wrap
                maximumLineCount: tile.compact ? 2 : 4
                elide: Text.ElideRight
                color: OrbitTheme.textBody
                font.family: OrbitTheme.fontFamily
                font.pixelSize: tile.compact ? 12 : 13
            }
        }

        Rectangle {
            visible: tile.compact
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 16
            color: OrbitTheme.brandGreen
            IconText { anchors.centerIn: parent; icon: "play_arrow"; size: 22; color: "white" }
        }

        Rectangle {
            objectName: "episodeWatchButton"
            visible: !tile.compact
            Layout.preferredWidth: watchRow.implicitWidth + 28
            Layout.preferredHeight: 40
            radius: 12
            color: tile.hovered ? OrbitTheme.brandGreen : "transparent"
            border.width: 1.2
            border.color: OrbitTheme.brandGreen
            RowLayout {
                id: watchRow
                anchors.centerIn: parent
                spacing: 6
                IconText { icon: "play_arrow"; size: 20; color: tile.hovered ? "white" : OrbitTheme.brandGreenLight }
                Text {
                    text: "Assistir"
                    color: tile.hovered ? "white" : OrbitTheme.brandGreenLight
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
            }
            // The row's own tap handler plays it.
        }
    }
}
