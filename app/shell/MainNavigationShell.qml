pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The one main screen: the start page while start-up runs; then the chosen section, the series
// detail and player overlays above it, and on narrow windows the floating bottom bar.
Item {
    id: shell
    objectName: "mainNavigationShell"

    property MainNavigationShellState shellState: MainNavigationShellState {}
    readonly property bool isBooting: shellState.isBooting
    readonly property bool narrow: shellState.isNarrow(width, height)

    Component.onCompleted: shellState.start(shell)

    readonly property var sectionNames: ["Início", "TV ao Vivo", "Filmes", "Séries", "Favoritos",
                                         "Minhas Listas", "Configurações"]
    readonly property var sectionIcons: ["home", "live_tv", "movie", "video_library", "favorite",
                                         "playlist_play", "tune"]

    StartPage {
        anchors.fill: parent
        visible: shell.isBooting
    }

    // The search closes before the player opens.
    GlobalSearchDialog {
        id: searchDialog
        onChosen: (name, url, type, artworkUrl) => {
            close()
            shell.shellState.playMedia(name, url, type, artworkUrl)
        }
    }

    // Opened from the home screen; a new profile rebuilds every section through the store's
    // signals.
    ProfileDialog { id: profileDialog }

    MovieDetailModal {
        id: movieDetail
        onPlayRequested: (title, url, type, artworkUrl) => shell.shellState.playMedia(title, url, type, artworkUrl)
    }

    Connections {
        target: shell.shellState
        function onProfileDialogRequested() { profileDialog.open() }
        function onMovieDetailRequested(film: var) { movieDetail.show(film) }
    }

    Item {
        id: stack
        anchors.fill: parent
        visible: !shell.isBooting

        // --- Section page ----------------------------------------------------------------------
        // Live TV draws its own columns; the other sections' screens are still to come, and on
        // wide windows keep the sidebar beside them so each section can be reached.
        Repeater {
            model: shell.shellState.currentIndex === 0 && !shell.shellState.isReloading ? 1 : 0
            delegate: HomeScreen {
                width: stack.width
                height: stack.height
                homeState: shell.shellState.homeState
                onNavigateRequested: (index) => shell.shellState.navigate(index)
                onAddPlaylistRequested: shell.shellState.showAddPlaylistDialog()
                onProfileRequested: shell.shellState.showProfileDialog()
                onOpenDetailRequested: (film) => shell.shellState.openMovieDetail(film)
                onReloadRequested: shell.shellState.reloadContent()
            }
        }

        Repeater {
            model: shell.shellState.currentIndex === 1 ? 1 : 0
            delegate: LiveTvScreen {
                width: stack.width
                height: stack.height
                focus: !shell.shellState.showPlayer
                liveState: shell.shellState.liveTvState
                onPlayRequested: (title, url, type, artworkUrl, categoryId, categoryName) =>
                    shell.shellState.playMedia(title, url, type, artworkUrl, categoryId, categoryName)
                onBackRequested: shell.shellState.goHome()
            }
        }

        Repeater {
            model: shell.shellState.currentIndex === 2 ? 1 : 0
            delegate: LibraryScreen {
                width: stack.width
                height: stack.height
                libraryState: shell.shellState.filmsState
                onOpenRequested: (item) => shell.shellState.openMovieDetail(item)
                onBackRequested: shell.shellState.goHome()
            }
        }

        Repeater {
            model: shell.shellState.currentIndex === 3 ? 1 : 0
            delegate: LibraryScreen {
                width: stack.width
                height: stack.height
                series: true
                libraryState: shell.shellState.seriesState
                onOpenRequested: (item) => shell.shellState.openSeriesDetail(item)
                onBackRequested: shell.shellState.goHome()
            }
        }

        RowLayout {
            anchors.fill: parent
            visible: shell.shellState.currentIndex > 3
                     || (shell.shellState.currentIndex === 0 && shell.shellState.isReloading)
            spacing: 0

            OrbitNavSidebar {
                Layout.fillHeight: true
                visible: !shell.narrow
                selectedIndex: shell.shellState.currentIndex
                onSelected: (index) => shell.shellState.selectSection(index)
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                // Favourites on narrow windows: back arrow and title.
                RowLayout {
                    objectName: "favoritesHeader"
                    visible: shell.narrow && shell.shellState.currentIndex === 4
                    Layout.fillWidth: true
                    Layout.margins: 12
                    spacing: 8
                    ToolButton {
                        contentItem: IconText { icon: "arrow_back"; size: 24 }
                        background: null
                        onClicked: shell.shellState.goHome()
                    }
                    Text {
                        text: "Favoritos"
                        color: OrbitTheme.textPrimary
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 20
                        font.weight: Font.Bold
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Column {
                        objectName: "reloadingView"
                        anchors.centerIn: parent
                        visible: shell.shellState.currentIndex === 0 && shell.shellState.isReloading
                        spacing: 16
                        OrbitProgressRing { anchors.horizontalCenter: parent.horizontalCenter }
                        Text {
                            text: "Sincronizando canais e catálogo OrbitPlayer..."
                            color: OrbitTheme.textPrimary
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 15
                        }
                    }

                    Repeater {
                        model: shell.shellState.currentIndex === 4 ? 1 : 0
                        delegate: FavoritesScreen {
                            width: parent ? parent.width : 0
                            height: parent ? parent.height : 0
                            favorites: shell.shellState.favoritesState
                            onPlayRequested: (title, url, type, artworkUrl) =>
                                shell.shellState.playMedia(title, url, type, artworkUrl)
                            onOpenDetailRequested: (film) => shell.shellState.openMovieDetail(film)
                            onOpenSeriesRequested: (series) => shell.shellState.openSeriesDetail(series)
                        }
                    }

                    // "Minhas Listas" and "Configurações": one settings screen for both.
                    Repeater {
                        model: shell.shellState.currentIndex > 4 && shell.shellState.settingsState ? 1 : 0
                        delegate: SettingsScreen {
                            width: parent ? parent.width : 0
                            height: parent ? parent.height : 0
                            settingsState: shell.shellState.settingsState
                        }
                    }
                }
            }
        }

        // --- Series detail over the section; made when a series is chosen ---------------------
        Repeater {
            objectName: "seriesDetailOverlay"
            model: shell.shellState.hasSelectedSeries && shell.shellState.seriesDetailState ? 1 : 0
            delegate: SeriesDetailScreen {
                width: stack.width
                height: stack.height
                detailState: shell.shellState.seriesDetailState
                focus: !shell.shellState.showPlayer
            }
        }

        // --- Player overlay: made when shown, gone when closed ---------------------------------
        Repeater {
            objectName: "playerOverlay"
            model: shell.shellState.showPlayer ? 1 : 0
            delegate: PlayerScreen {
                width: stack.width
                height: stack.height
                playerState: PlayerScreenState {
                    title: shell.shellState.playerTitle
                    streamUrl: shell.shellState.playerUrl
                    mediaType: shell.shellState.playerType
                    artworkUrl: shell.shellState.playerArtworkUrl
                    categoryId: shell.shellState.playerCategoryId
                    categoryName: shell.shellState.playerCategoryName
                    onCloseRequested: shell.shellState.stopPlayer()
                }
            }
        }

        ShellBottomBar {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                      leftMargin: 16; rightMargin: 16; bottomMargin: 12 }
            visible: shell.narrow && !shell.shellState.showPlayer && !shell.shellState.hasSelectedSeries
            currentIndex: shell.shellState.currentIndex
            onSectionChosen: (index) => shell.shellState.selectSection(index)
            onSearchChosen: searchDialog.open()
        }

        FloatingNotice { id: snack; anchors.bottomMargin: shell.narrow ? 96 : 32 }

        Connections {
            target: shell.shellState
            function onSnackRequested(text: string, durationMs: int) {
                snack.show(text, "check_circle", "success", Math.min(420, shell.width - 32), durationMs)
            }
        }
    }
}
