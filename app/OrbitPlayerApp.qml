pragma ComponentBehavior: Bound
import QtQuick
import OrbitPlayer

// The application root: the dark theme's background with the navigation shell as its home.
Rectangle {
    id: root
    objectName: "orbitPlayerApp"

    readonly property string title: "OrbitPlayer"
    // The one declared locale; the visible texts are Brazilian Portuguese all the same.
    readonly property var supportedLocales: ["en_US"]
    readonly property int themeAnimationDuration: 200
    readonly property bool showDebugBanner: false

    color: OrbitTheme.darkTheme.scaffoldBackgroundColor
    Behavior on color {
        ColorAnimation { duration: root.themeAnimationDuration }
    }

    MainNavigationShell {
        anchors.fill: parent
    }
}
