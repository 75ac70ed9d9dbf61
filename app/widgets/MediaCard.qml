import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// A favourite film or series: poster, rating and year badges, title and subtitle. Under the
// pointer or with keyboard focus it grows a little and shows a play symbol.
FocusScope {
    id: card
    objectName: "mediaCard"

    property string title: ""
    property string posterUrl: ""
    property real rating: 0
    property string year: ""
    property string subtitle: ""
    readonly property bool highlighted: hover.hovered || activeFocus

    signal tapped()

    activeFocusOnTab: true
    scale: highlighted ? 1.04 : 1
    Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: card.tapped() }

    component Badge: Rectangle {
        property string text: ""
        property string icon: ""
        implicitWidth: badgeRow.implicitWidth + 12
        implicitHeight: 22
        radius: 6
        color: "#CC000000"
        RowLayout {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 3
            IconText { visible: parent.parent.icon !== ""; icon: parent.parent.icon; size: 13; color: OrbitTheme.amber }
            Text {
                text: parent.parent.text
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }

    Glow {
        anchors.fill: box
        source: box
        visible: card.highlighted
        radius: 10
        samples: 21
        color: OrbitTheme.brandGreenAlpha(0x66)
    }

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 16
        color: "#0B1A14"
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? OrbitTheme.brandGreen : "#16271F"
        Behavior on border.color { ColorAnimation { duration: 180 } }
        clip: true

        Image {
            id: poster
            anchors.fill: parent
            anchors.margins: box.border.width
            visible: card.posterUrl !== "" && status === Image.Ready
            source: card.posterUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 360
        }
        IconText {
            anchors.centerIn: parent
            visible: !poster.visible
            icon: "movie"
            size: 40
            color: OrbitTheme.textDim
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.45; color: "#00000000" }
                GradientStop { position: 1.0; color: "#E6000000" }
            }
        }

        // Rating first; a lone badge sits at the left.
        Badge {
            objectName: "ratingBadge"
            visible: card.rating > 0
            anchors { left: parent.left; top: parent.top; margins: 8 }
            text: card.rating.toFixed(1)
            icon: "star"
        }
        Badge {
            objectName: "yearBadge"
            visible: card.year !== ""
            anchors { top: parent.top; margins: 8 }
            x: card.rating > 0 ? parent.width - width - 8 : 8
            text: card.year
        }

        Rectangle {
            anchors.centerIn: parent
            visible: card.highlighted
            width: 52
            height: 52
            radius: 26
            color: OrbitTheme.brandGreen
            IconText { anchors.centerIn: parent; icon: "play_arrow"; size: 30; color: "#03140D" }
        }

        ColumnLayout {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: card.title
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: card.highlighted ? OrbitTheme.brandGreenLight : "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: card.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 11
            }
        }
    }
}
