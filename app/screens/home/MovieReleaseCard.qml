import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// A recent film on the home screen: thumbnail, year and title. Without a poster, or when it
// fails to load, TMDB is asked once for one.
Rectangle {
    id: card

    property string title: ""       // as the provider sent it
    property string shownTitle: ""
    property string year: ""
    property string poster: ""
    property string currentPoster: poster
    readonly property bool hovered: hover.hovered

    signal tapped()

    radius: 14
    color: hovered ? "#10231B" : "#0A1511"
    border.color: hovered ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x26)
    border.width: hovered ? 1.5 : 1
    clip: true
    Behavior on border.color { ColorAnimation { duration: 160 } }

    TmdbPosterLookup {
        id: lookup
        title: card.title
        onPosterUrlChanged: if (posterUrl !== "") card.currentPoster = posterUrl
    }

    onPosterChanged: {
        currentPoster = poster
        if (poster === "") lookup.lookUp()
    }
    Component.onCompleted: if (poster === "") lookup.lookUp()

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: card.tapped() }

    RowLayout {
        anchors.fill: parent
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 50
            Layout.fillHeight: true
            color: "#0F1E18"
            Image {
                id: thumbnail
                anchors.fill: parent
                visible: card.currentPoster !== "" && status === Image.Ready
                source: card.currentPoster
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 100
                onStatusChanged: if (status === Image.Error) lookup.lookUp()
            }
            IconText {
                anchors.centerIn: parent
                visible: !thumbnail.visible
                icon: "movie"
                size: 22
                color: OrbitTheme.textDim
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.rightMargin: 12
            spacing: 4
            Text {
                text: card.year
                color: OrbitTheme.brandGreen
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 12
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: card.shownTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
    }
}
