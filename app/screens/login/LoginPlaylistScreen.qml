import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// Adding and managing provider accounts: the device and saved lists beside (or, below 880
// pixels of window, above) the four ways to add an account. The whole screen scrolls.
Flickable {
    id: screen
    objectName: "loginPlaylistScreen"

    property LoginPlaylistState loginState
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool narrow: windowWidth < 880

    contentHeight: grid.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Component.onCompleted: if (loginState) Qt.callLater(loginState.start)

    GridLayout {
        id: grid
        width: screen.width
        columns: screen.narrow ? 1 : 2
        columnSpacing: 20
        rowSpacing: 16
        LoginDevicePanel {
            Layout.preferredWidth: screen.narrow ? -1 : 320
            Layout.fillWidth: screen.narrow
            Layout.alignment: Qt.AlignTop
            loginState: screen.loginState
        }
        LoginForms {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            loginState: screen.loginState
            narrow: screen.narrow
        }
    }
}
