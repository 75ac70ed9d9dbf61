import QtQuick
import OrbitPlayer

// A built-in showcase poster: the base colour, the stock photo over it, the overlay, and the
// title in heavy type with a dark shadow at the top, centre or bottom.
Rectangle {
    id: poster

    // As PosterShowcase describes a row.
    property var showcase: ({})

    color: showcase.baseColor ?? "#000000"
    clip: true

    Image {
        anchors.fill: parent
        source: poster.showcase.photo ?? ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: 300
    }

    Rectangle {
        id: overlay
        anchors.fill: parent
        readonly property var stops: poster.showcase.shade ?? []
        visible: stops.length === 3
        gradient: Gradient {
            GradientStop { position: overlay.stops[0]?.position ?? 0; color: overlay.stops[0]?.color ?? "transparent" }
            GradientStop { position: overlay.stops[1]?.position ?? 0; color: overlay.stops[1]?.color ?? "transparent" }
            GradientStop { position: overlay.stops[2]?.position ?? 1; color: overlay.stops[2]?.color ?? "transparent" }
        }
    }

    Column {
        objectName: "showcaseTitle"
        readonly property string position: poster.showcase.position ?? "bottom"
        x: 8
        width: parent.width - 16
        y: position === "top" ? 14
           : position === "center" ? (parent.height - height) / 2
           : parent.height - height - 14
        spacing: 0

        Repeater {
            model: poster.showcase.lines ?? []
            delegate: Row {
                id: line
                required property var modelData
                anchors.horizontalCenter: parent.horizontalCenter
                Repeater {
                    model: line.modelData
                    delegate: Text {
                        required property var modelData
                        anchors.bottom: parent.bottom
                        text: modelData.text
                        color: modelData.color
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: Math.max(8, poster.width * 0.13 * modelData.scale)
                        font.weight: Font.Black
                        font.italic: modelData.italic
                        style: Text.Raised
                        styleColor: "#B3000000"
                    }
                }
            }
        }
    }
}
