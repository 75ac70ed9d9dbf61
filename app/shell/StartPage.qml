pragma ComponentBehavior: Bound
import QtQuick
import OrbitPlayer

// Full-window page shown while the program starts.
Rectangle {
    objectName: "startPage"
    color: OrbitTheme.background

    Column {
        anchors.centerIn: parent
        spacing: 20

        OrbitProgressRing {
            anchors.horizontalCenter: parent.horizontalCenter
            color: OrbitTheme.brandGreen
        }

        Text {
            objectName: "startPageText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Iniciando OrbitPlayer..."
            color: OrbitTheme.textSecondary
            font: OrbitTheme.darkTheme.textTheme.bodyLarge
        }
    }
}
