pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import OrbitPlayer

// "Áudio & Legendas": the audio tracks and the subtitles, rising from the bottom.
Popup {
    id: panel
    objectName: "trackPanel"

    required property PlayerScreenState playerState

    modal: true
    width: Math.min(500, parent ? parent.width - 32 : 500)
    height: Math.min(460, content.height + 32, parent ? parent.height - 32 : 460)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 : 0
    padding: 16
    T.Overlay.modal: Rectangle { color: "#80000000" }

    enter: Transition { NumberAnimation { property: "y"; from: panel.parent ? panel.parent.height : 0; duration: 200; easing.type: Easing.OutCubic } }

    background: Rectangle {
        radius: 20
        color: OrbitTheme.cardFill
        border.color: OrbitTheme.border
        border.width: 1.2
    }

    component TrackTile: Rectangle {
        id: tile
        property string label: ""
        property bool selected: false
        signal chosen()
        width: parent ? parent.width : 0
        implicitHeight: 44
        radius: 10
        color: tileHover.hovered ? "#14FFFFFF" : "transparent"
        HoverHandler { id: tileHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: tile.chosen() }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            spacing: 12
            IconText {
                icon: tile.selected ? "check_circle" : "radio_button_unchecked"
                size: 20
                color: tile.selected ? OrbitTheme.brandGreen : OrbitTheme.textDim
            }
            Text {
                Layout.fillWidth: true
                text: tile.label
                elide: Text.ElideRight
                color: tile.selected ? "white" : OrbitTheme.textSecondary
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                font.weight: tile.selected ? Font.Bold : Font.Normal
            }
        }
    }

    component Heading: Text {
        color: OrbitTheme.textMuted
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 1.2
    }

    contentItem: Flickable {
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // A plain column: the track lists change when a stream opens, which layouts do not
        // survive well.
        Column {
            id: content
            width: parent.width
            spacing: 6

            RowLayout {
                width: parent.width
                spacing: 10
                IconText { icon: "subtitles"; size: 22; color: OrbitTheme.brandGreen }
                Text {
                    Layout.fillWidth: true
                    text: "Áudio & Legendas"
                    color: OrbitTheme.textPrimary
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }
                ToolButton {
                    objectName: "closeTrackPanel"
                    contentItem: IconText { icon: "close"; size: 22 }
                    background: null
                    onClicked: panel.close()
                }
            }

            Item { width: 1; height: 2 }
            Heading { text: "FAIXA DE ÁUDIO" }
            TrackTile {
                visible: panel.playerState.audioTracks.length === 0
                label: "Áudio Principal (Padrão)"
                selected: true
            }
            Repeater {
                model: panel.playerState.audioTracks
                delegate: TrackTile {
                    required property int index
                    required property string modelData
                    label: modelData
                    selected: index === panel.playerState.selectedAudioTrack
                    onChosen: panel.playerState.changeAudioTrack(index)
                }
            }

            Rectangle { width: parent.width; height: 1; color: OrbitTheme.border }

            Heading { text: "LEGENDAS" }
            TrackTile {
                label: "Desativadas"
                selected: panel.playerState.selectedSubtitleTrack < 0
                onChosen: panel.playerState.changeSubtitleTrack(-1)
            }
            Repeater {
                model: panel.playerState.subtitleTracks
                delegate: TrackTile {
                    required property int index
                    required property string modelData
                    label: modelData
                    selected: index === panel.playerState.selectedSubtitleTrack
                    onChosen: panel.playerState.changeSubtitleTrack(index)
                }
            }
        }
    }
}
