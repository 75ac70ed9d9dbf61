import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// A caption in small grey capitals over a value in its colour.
Rectangle {
    id: card

    property string caption: ""
    property string value: ""
    property color valueColor: "white"

    implicitHeight: 76
    radius: 14
    color: "#0A1813"
    border.width: 1
    border.color: "#143529"

    ColumnLayout {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 12; bottomMargin: 12 }
        spacing: 4
        Text {
            text: card.caption
            color: "#9CA3AF"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 1.1
        }
        Text {
            objectName: "infoValue"
            Layout.fillWidth: true
            text: card.value
            elide: Text.ElideRight
            color: card.valueColor
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
        }
    }
}
