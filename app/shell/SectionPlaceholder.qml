import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// A section whose screen is still to come: its name, plainly.
Rectangle {
    id: page
    objectName: "sectionPlaceholder"

    property string title: ""
    property string icon: "hourglass_empty"

    color: OrbitTheme.background

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        IconText {
            Layout.alignment: Qt.AlignHCenter
            icon: page.icon
            size: 48
            color: OrbitTheme.brandGreen
        }
        Text {
            objectName: "sectionTitle"
            Layout.alignment: Qt.AlignHCenter
            text: page.title
            color: OrbitTheme.textPrimary
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 24
            font.weight: Font.Bold
        }
    }
}
