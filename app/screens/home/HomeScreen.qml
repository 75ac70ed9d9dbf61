pragma ComponentBehavior: Bound
import QtQuick
import OrbitPlayer

// The home section: a dashboard on wide spaces, a clean single column on narrow portrait ones.
Item {
    id: screen
    objectName: "homeScreen"

    required property HomeScreenState homeState
    readonly property bool clean: width < 650 && height > width

    signal navigateRequested(int index)
    signal addPlaylistRequested()
    signal profileRequested()
    signal openDetailRequested(var film)
    signal reloadRequested()

    Connections {
        target: screen.homeState
        function onOpenDetailRequested(film: var) { screen.openDetailRequested(film) }
        function onReloadRequested() { screen.reloadRequested() }
    }

    Component.onCompleted: Qt.callLater(homeState.start)
    Component.onDestruction: homeState.dispose()

    Repeater {
        model: screen.clean ? 0 : 1
        delegate: HomeDashboard {
            width: screen.width
            height: screen.height
            homeState: screen.homeState
            onNavigateRequested: (index) => screen.navigateRequested(index)
            onAddPlaylistRequested: screen.addPlaylistRequested()
            onProfileRequested: screen.profileRequested()
        }
    }

    Repeater {
        model: screen.clean ? 1 : 0
        delegate: HomeCleanLayout {
            width: screen.width
            height: screen.height
            homeState: screen.homeState
            onNavigateRequested: (index) => screen.navigateRequested(index)
            onAddPlaylistRequested: screen.addPlaylistRequested()
            onProfileRequested: screen.profileRequested()
        }
    }
}
