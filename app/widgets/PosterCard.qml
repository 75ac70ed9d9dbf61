import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// A film or series in the library grids: the poster under a light shade, the name and year
// below. Without usable artwork (or when it fails to load), the built-in showcase poster that
// matches the item; without one, the artwork address is still tried, then a dark tile with an
// icon and the name. Grids make many of these while scrolling: the glow, the showcase and the
// generic tile are only made when shown.
Item {
    id: card

    property string itemId: ""
    property string name: ""
    property string year: ""
    property string artwork: ""
    property bool series: false
    property bool highlighted: false

    signal hoverChanged(bool entered)
    signal tapped()

    readonly property bool usable: artwork.startsWith("http")
    // Looked up only when the artwork cannot be used.
    readonly property var showcase: !usable || poster.status === Image.Error
                                    ? (series ? PosterShowcase.series(itemId, name) : PosterShowcase.film(itemId, name))
                                    : ({})
    readonly property bool showcased: showcase.title !== undefined
    // Nothing (more) to load: the placeholder takes the poster's place.
    readonly property bool artworkFailed: poster.status === Image.Error || poster.status === Image.Null

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: card.hoverChanged(hovered)
    }
    TapHandler { onTapped: card.tapped() }

    Loader {
        anchors.fill: box
        active: card.highlighted
        sourceComponent: Glow {
            source: box
            radius: 10
            samples: 21
            color: OrbitTheme.brandGreenAlpha(0x66)
        }
    }

    Rectangle {
        id: box
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: label.top; bottomMargin: 8 }
        radius: 16
        color: "#0B1A14"
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? OrbitTheme.brandGreen : "#16271F"
        Behavior on border.color { ColorAnimation { duration: 140 } }
        clip: true

        Image {
            id: poster
            anchors.fill: parent
            anchors.margins: box.border.width
            visible: status === Image.Ready
            source: card.usable || !card.showcased ? card.artwork : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 320
        }
        Loader {
            objectName: "posterShowcase"
            anchors.fill: parent
            anchors.margins: box.border.width
            active: card.showcased && card.artworkFailed
            visible: active
            sourceComponent: ShowcasePoster { showcase: card.showcase }
        }
        Rectangle {
            anchors.fill: parent
            visible: poster.visible || card.showcased
            gradient: Gradient {
                GradientStop { position: 0.55; color: "#00000000" }
                GradientStop { position: 1.0; color: "#66000000" }
            }
        }
        Loader {
            objectName: "posterPlaceholder"
            anchors.centerIn: parent
            width: parent.width - 24
            active: !card.showcased && card.artworkFailed
            visible: active
            sourceComponent: ColumnLayout {
                spacing: 10
                IconText {
                    Layout.alignment: Qt.AlignHCenter
                    icon: card.series ? "tv" : "movie"
                    size: 36
                    color: OrbitTheme.brandGreenAlpha(0xB3)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: card.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: OrbitTheme.textBody
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Text {
        id: label
        objectName: "posterLabel"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        horizontalAlignment: Text.AlignHCenter
        text: card.year !== "" ? card.name + " (" + card.year + ")" : card.name
        elide: Text.ElideRight
        maximumLineCount: 1
        color: card.highlighted ? "white" : OrbitTheme.textMuted
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 13
        font.weight: card.highlighted ? Font.Bold : Font.Medium
    }
}
