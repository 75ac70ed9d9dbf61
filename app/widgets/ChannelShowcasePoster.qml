import QtQuick
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// The live screen's large channel card: the programme's poster, else the channel logo, else a
// TV icon. A TMDB poster covers the card; anything else is shown whole.
Item {
    id: showcase

    property string posterUrl: ""
    property string logoUrl: ""

    readonly property string poster: ChannelVisuals.coverAddress(posterUrl)
    readonly property string address: poster !== "" ? poster : ChannelVisuals.coverAddress(logoUrl)
    readonly property bool covers: poster !== "" && ChannelVisuals.isTmdbImage(poster)
    property string proxied: ""

    width: 130
    height: 195
    onAddressChanged: proxied = ""

    DropShadow {
        anchors.fill: card
        source: card
        radius: 18
        samples: 25
        verticalOffset: 6
        color: OrbitTheme.brandGreenAlpha(0x33)
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: "#0A1712"
        border.color: OrbitTheme.brandGreenAlpha(0x66)
        border.width: 1.2
        clip: true

        Image {
            id: image
            anchors.fill: parent
            anchors.margins: showcase.covers && showcase.proxied === "" ? 0 : 10
            visible: status !== Image.Error && showcase.address !== ""
            asynchronous: true
            sourceSize.width: 300
            fillMode: showcase.covers && showcase.proxied === "" ? Image.PreserveAspectCrop : Image.PreserveAspectFit
            source: showcase.proxied !== "" ? showcase.proxied : showcase.address
            onStatusChanged: {
                if (status === Image.Error && showcase.proxied === "") {
                    const next = ChannelVisuals.proxyAddress(showcase.address, 300)
                    if (next !== "") showcase.proxied = next
                }
            }
        }

        IconText {
            anchors.centerIn: parent
            visible: showcase.address === "" || image.status === Image.Error
            icon: "live_tv"
            size: 54
            color: OrbitTheme.brandGreen
            opacity: 0.6
        }
    }
}
