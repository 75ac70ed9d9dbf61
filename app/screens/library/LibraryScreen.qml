pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The films or series section: on wide windows the column of collections and categories
// beside the poster grid; on narrow ones a title, the search, chips and a denser grid.
Item {
    id: screen
    objectName: "libraryScreen"

    required property LibraryScreenState libraryState
    property bool series: false
    readonly property bool mobile: width < 750 || width < height
    readonly property string query: libraryState.searchQuery
    readonly property int count: libraryState.items.count

    signal openRequested(var item)
    signal backRequested()

    Component.onCompleted: {
        libraryState.promptContext = screen
        Qt.callLater(libraryState.start)
    }
    Component.onDestruction: libraryState.dispose()

    Connections {
        target: screen.libraryState
        function onOpenRequested(item: var) { screen.openRequested(item) }
        function onBackRequested() { screen.backRequested() }
    }

    Rectangle { anchors.fill: parent; color: OrbitTheme.background }

    function emptyText(wide: bool): string {
        if (query !== "")
            return (series ? "Nenhuma série encontrada para \"" : "Nenhum filme encontrado para \"") + query + "\""
        if (series)
            return wide ? "Nenhuma novela ou série disponível nesta categoria."
                        : "Nenhuma série disponível nesta categoria."
        return "Nenhum filme disponível nesta categoria."
    }

    readonly property var collections: [
        {id: "continue", label: "Continue Assistindo", icon: ""},
        {id: "favorites", label: "Favoritos", icon: "favorite"},
        {id: "recent", label: "Recém adicionados", icon: "history"}
    ]

    component EmptyState: ColumnLayout {
        property bool wide: true
        spacing: 12
        IconText {
            Layout.alignment: Qt.AlignHCenter
            icon: screen.series ? "video_library" : "movie"
            size: 52
            color: OrbitTheme.textDim
        }
        Text {
            objectName: "libraryEmpty"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: screen.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: screen.emptyText(parent.wide)
            color: OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 15
        }
    }

    // --- Wide --------------------------------------------------------------------------------
    Repeater {
        model: screen.mobile ? 0 : 1
        delegate: RowLayout {
            objectName: "libraryDesktopLayout"
            width: screen.width
            height: screen.height
            spacing: 0

            Flickable {
                Layout.preferredWidth: 270
                Layout.fillHeight: true
                contentHeight: pills.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: pills
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8
                    SidebarPillButton {
                        objectName: "libraryBack"
                        Layout.fillWidth: true
                        label: "← Voltar"
                        onTapped: screen.libraryState.back()
                    }
                    SidebarSearchPill {
                        Layout.fillWidth: true
                        text: screen.query
                        onEdited: (text) => screen.libraryState.searchQuery = text
                        onCleared: screen.libraryState.clearSearch()
                    }
                    Repeater {
                        model: screen.collections
                        delegate: SidebarPillButton {
                            required property var modelData
                            Layout.fillWidth: true
                            label: modelData.label
                            icon: modelData.icon
                            selected: screen.libraryState.selectedCategoryId === modelData.id
                            onTapped: screen.libraryState.showCollection(modelData.id, false)
                        }
                    }
                    Repeater {
                        model: screen.libraryState.categories
                        delegate: SidebarPillButton {
                            required property var modelData
                            Layout.fillWidth: true
                            label: modelData.name
                            locked: modelData.locked
                            selected: screen.libraryState.selectedCategoryId === modelData.id
                            onTapped: screen.libraryState.chooseCategory(modelData.id)
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 20
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle { implicitWidth: 4; implicitHeight: 24; radius: 2; color: OrbitTheme.brandGreen }
                    Text {
                        objectName: "libraryTitle"
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: screen.libraryState.title
                        elide: Text.ElideRight
                        color: "white"
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 22
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "libraryFound"
                        visible: screen.query !== ""
                        text: "(" + screen.count + " encontrados)"
                        color: OrbitTheme.textMuted
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 15
                    }
                    Item { Layout.fillWidth: true }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    GridView {
                        id: grid
                        objectName: "libraryGrid"
                        // One gap wider than the column, so that the last cell's gap fits.
                        anchors { fill: parent; rightMargin: -20 }
                        visible: screen.count > 0
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        // Cells of at most 250 wide, 20 between columns and 22 between rows.
                        readonly property int columns: Math.max(1, Math.ceil(width / 270))
                        readonly property real cardWidth: width / columns - 20
                        cellWidth: cardWidth + 20
                        cellHeight: cardWidth / 0.58 + 22
                        model: screen.libraryState.items
                        delegate: Item {
                            id: cell
                            required property int index
                            required property string itemId
                            required property string name
                            required property string year
                            required property string artwork
                            width: grid.cellWidth
                            height: grid.cellHeight
                            PosterCard {
                                width: grid.cardWidth
                                height: grid.cardWidth / 0.58
                                name: cell.name
                                year: cell.year
                                artwork: cell.artwork
                                itemId: cell.itemId
                                series: screen.series
                                highlighted: cell.itemId === screen.libraryState.lastChosenItemId
                                             || cell.itemId === screen.libraryState.hoveredItemId
                                onHoverChanged: (entered) => screen.libraryState.hoverItem(cell.itemId, entered)
                                onTapped: screen.libraryState.openItemAt(cell.index)
                            }
                        }
                    }

                    EmptyState {
                        anchors.centerIn: parent
                        visible: screen.count === 0
                        wide: true
                    }
                }
            }
        }
    }

    // --- Narrow ------------------------------------------------------------------------------
    Repeater {
        model: screen.mobile ? 1 : 0
        delegate: ColumnLayout {
            objectName: "libraryMobileLayout"
            width: screen.width - 32
            height: screen.height - 16 - 92  // room for the shell's floating bar
            x: 16
            y: 16
            spacing: 12

            Text {
                text: screen.series ? "SÉRIES & NOVELAS" : "FILMES & CINEMA"
                color: OrbitTheme.brandGreen
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1.6
            }
            Text {
                objectName: "libraryMobileTitle"
                Layout.fillWidth: true
                text: screen.libraryState.title + " • " + screen.count + " títulos"
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 22
                font.weight: Font.Black
            }
            SidebarSearchPill {
                Layout.fillWidth: true
                placeholder: screen.series ? "Pesquisar série, gênero ou canal..." : "Pesquisar filme, gênero ou ator..."
                text: screen.query
                onEdited: (text) => screen.libraryState.searchQuery = text
                onCleared: screen.libraryState.clearSearch()
            }
            Flickable {
                Layout.fillWidth: true
                implicitHeight: 38
                contentWidth: chipRow.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chipRow
                    spacing: 8
                    Repeater {
                        model: screen.collections.concat(screen.libraryState.categories.map(
                                   c => ({id: c.id, label: c.name, icon: "", locked: c.locked, category: true})))
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            readonly property bool selected: screen.libraryState.selectedCategoryId === modelData.id
                            width: chipContent.implicitWidth + 26
                            height: 38
                            radius: 19
                            color: selected ? OrbitTheme.brandGreen : "#0C1A14"
                            border.color: selected ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x40)
                            RowLayout {
                                id: chipContent
                                anchors.centerIn: parent
                                spacing: 6
                                IconText {
                                    visible: chip.modelData.icon !== ""
                                    icon: chip.modelData.icon
                                    size: 16
                                    color: chip.selected ? "#03140D" : OrbitTheme.brandGreen
                                }
                                Text {
                                    text: chip.modelData.label
                                    color: chip.selected ? "#03140D" : OrbitTheme.textBody
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                }
                                IconText {
                                    visible: chip.modelData.locked === true
                                    icon: "lock"
                                    size: 14
                                    color: chip.selected ? "#03140D" : OrbitTheme.error
                                }
                            }
                            TapHandler {
                                onTapped: chip.modelData.category ? screen.libraryState.chooseCategory(chip.modelData.id)
                                                                  : screen.libraryState.showCollection(chip.modelData.id, true)
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                GridView {
                    id: mobileGrid
                    objectName: "libraryMobileGrid"
                    anchors { fill: parent; rightMargin: -10 }
                    visible: screen.count > 0
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    readonly property int columns: screen.width >= 420 ? 4 : 3
                    readonly property real cardWidth: width / columns - 10
                    cellWidth: cardWidth + 10
                    cellHeight: cardWidth / 0.58 + 12
                    model: screen.libraryState.items
                    delegate: Item {
                        id: mobileCell
                        required property int index
                        required property string itemId
                        required property string name
                        required property string year
                        required property string artwork
                        width: mobileGrid.cellWidth
                        height: mobileGrid.cellHeight
                        PosterCard {
                            width: mobileGrid.cardWidth
                            height: mobileGrid.cardWidth / 0.58
                            name: mobileCell.name
                            year: mobileCell.year
                            artwork: mobileCell.artwork
                            itemId: mobileCell.itemId
                            series: screen.series
                            onTapped: screen.libraryState.openItemAt(mobileCell.index)
                        }
                    }
                    ScrollKeeper {
                        target: mobileGrid
                        key: (screen.series ? "mobile_series_grid_" : "mobile_vod_grid_")
                             + screen.libraryState.selectedCategoryId
                    }
                }

                ColumnLayout {
                    anchors.centerIn: parent
                    visible: screen.count === 0
                    spacing: 8
                    EmptyState { wide: false }
                    Button {
                        objectName: "libraryClearSearch"
                        Layout.alignment: Qt.AlignHCenter
                        visible: screen.query !== ""
                        flat: true
                        onClicked: screen.libraryState.clearSearch()
                        contentItem: Text {
                            text: "Limpar busca"
                            color: OrbitTheme.brandGreen
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Bold
                        }
                        background: null
                    }
                }
            }
        }
    }
}
