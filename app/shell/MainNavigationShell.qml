pragma ComponentBehavior: Bound
import QtQuick
import OrbitPlayer

// The one main screen. While start-up runs it shows only the start page.
Item {
    id: shell
    objectName: "mainNavigationShell"

    property bool isBooting: true

    StartPage {
        anchors.fill: parent
        visible: shell.isBooting
    }
}
