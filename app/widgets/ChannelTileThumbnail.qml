import QtQuick
import OrbitPlayer

// A channel logo in a rounded square: loaded directly, then through the image proxy, else a
// TV icon. Unusable addresses show the icon without any request.
Rectangle {
    id: thumbnail

    property string logoUrl: ""
    property real size: 56

    readonly property string address: ChannelVisuals.coverAddress(logoUrl)
    property string proxied: ""  // set after the direct load failed
    // An error that the proxy could not take over stays an error.
    readonly property bool showsFallback: address === "" || image.status === Image.Error

    width: size
    height: size
    radius: size * 0.22
    color: "#0A1712"
    border.color: OrbitTheme.brandGreenAlpha(0x40)
    border.width: 1
    clip: true

    onAddressChanged: proxied = ""

    Image {
        id: image
        objectName: "thumbnailImage"
        anchors.fill: parent
        anchors.margins: 4
        visible: !thumbnail.showsFallback
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        sourceSize.width: thumbnail.size * 2
        sourceSize.height: thumbnail.size * 2
        source: thumbnail.proxied !== "" ? thumbnail.proxied : thumbnail.address
        onStatusChanged: {
            if (status === Image.Error && thumbnail.proxied === "") {
                const next = ChannelVisuals.proxyAddress(thumbnail.address, Math.round(thumbnail.size * 2))
                if (next !== "") thumbnail.proxied = next
            }
        }
    }

    IconText {
        objectName: "thumbnailFallback"
        anchors.centerIn: parent
        visible: thumbnail.showsFallback
        icon: "live_tv"
        size: thumbnail.size * 0.48
        color: OrbitTheme.brandGreen
        opacity: 0.6
    }
}
