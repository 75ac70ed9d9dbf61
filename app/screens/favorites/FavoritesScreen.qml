pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// "Meus Favoritos": the favourite channels, films and series of the loaded catalogue, a tab each.
Item {
    id: screen
    objectName: "favoritesScreen"

    required property FavoritesScreenState favorites
    property int tab: 0
    readonly property var channels: favorites.channels
    readonly property var films: favorites.films
    readonly property var seriesList: favorites.series

    signal playRequested(string title, string url, string type, string artworkUrl)
    signal openDetailRequested(var film)
    signal openSeriesRequested(var series)

    Connections {
        target: screen.favorites
        function onPlayRequested(title: string, url: string, type: string, artworkUrl: string) {
            screen.playRequested(title, url, type, artworkUrl)
        }
        function onOpenDetailRequested(film: var) { screen.openDetailRequested(film) }
        function onOpenSeriesRequested(series: var) { screen.openSeriesRequested(series) }
    }

    component Empty: ColumnLayout {
        property string text: ""
        spacing: 12
        IconText { Layout.alignment: Qt.AlignHCenter; icon: "favorite_border"; size: 52; color: OrbitTheme.textDim }
        Text {
            objectName: "favoritesEmpty"
            Layout.alignment: Qt.AlignHCenter
            text: parent.text
            color: OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 15
        }
    }

    component MediaGrid: GridView {
        id: mediaGrid
        property var items: []
        signal chosen(int index)
        // Cells of at most 180 wide, 16 apart, 0.65 wide for each unit of height.
        readonly property int columns: Math.max(1, Math.ceil(width / 196))
        readonly property real cardWidth: width / columns - 16
        anchors { fill: parent; rightMargin: -16 }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: cardWidth + 16
        cellHeight: cardWidth / 0.65 + 16
        model: items
        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: mediaGrid.cellWidth
            height: mediaGrid.cellHeight
            MediaCard {
                width: mediaGrid.cardWidth
                height: mediaGrid.cardWidth / 0.65
                title: cell.modelData.title
                posterUrl: cell.modelData.poster
                rating: cell.modelData.rating
                year: cell.modelData.year
                subtitle: cell.modelData.subtitle
                onTapped: mediaGrid.chosen(cell.index)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        anchors.bottomMargin: 20
        spacing: 18

        // The tabs stand beside the title on wide spaces and under it on narrow ones.
        GridLayout {
            Layout.fillWidth: true
            columns: screen.width >= 640 ? 2 : 1
            columnSpacing: 12
            rowSpacing: 14
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                IconText { icon: "favorite"; size: 26; color: OrbitTheme.error }
                Text {
                    text: "Meus Favoritos"
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
            }
            TabBar {
                id: tabs
                objectName: "favoritesTabs"
                Layout.preferredWidth: Math.min(440, screen.width - 40)
                Layout.alignment: Qt.AlignRight
                currentIndex: screen.tab
                onCurrentIndexChanged: screen.tab = currentIndex
                background: Rectangle { radius: 12; color: "#0C1A14" }
                Repeater {
                    model: ["Canais (" + screen.channels.length + ")", "Filmes (" + screen.films.length + ")",
                            "Séries (" + screen.seriesList.length + ")"]
                    delegate: TabButton {
                        id: tabButton
                        required property string modelData
                        required property int index
                        text: modelData
                        contentItem: Text {
                            text: tabButton.text
                            horizontalAlignment: Text.AlignHCenter
                            color: tabButton.checked ? "#03140D" : OrbitTheme.textBody
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 13
                            font.weight: Font.Bold
                        }
                        background: Rectangle {
                            radius: 10
                            color: tabButton.checked ? OrbitTheme.brandGreen : "transparent"
                        }
                    }
                }
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: screen.tab

            Item {
                GridView {
                    id: channelGrid
                    objectName: "favoriteChannels"
                    readonly property int columns: Math.max(1, Math.ceil(width / 434))
                    anchors { fill: parent; rightMargin: -14 }
                    visible: screen.channels.length > 0
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    cellWidth: width / columns
                    cellHeight: 104
                    model: screen.channels
                    delegate: Item {
                        id: channelCell
                        required property var modelData
                        required property int index
                        width: channelGrid.cellWidth
                        height: channelGrid.cellHeight
                        ChannelCard {
                            width: channelGrid.cellWidth - 14
                            height: 90
                            channelId: channelCell.modelData.channelId
                            name: channelCell.modelData.name
                            logo: channelCell.modelData.logo
                            onTapped: screen.favorites.playChannel(channelCell.index)
                        }
                    }
                }
                Empty {
                    anchors.centerIn: parent
                    visible: screen.channels.length === 0
                    text: "Nenhum canal favoritado ainda."
                }
            }

            Item {
                MediaGrid {
                    objectName: "favoriteFilms"
                    visible: screen.films.length > 0
                    items: screen.films
                    onChosen: (index) => screen.favorites.openFilm(index)
                }
                Empty {
                    anchors.centerIn: parent
                    visible: screen.films.length === 0
                    text: "Nenhum filme favoritado ainda."
                }
            }

            Item {
                MediaGrid {
                    objectName: "favoriteSeries"
                    visible: screen.seriesList.length > 0
                    items: screen.seriesList
                    onChosen: (index) => screen.favorites.openSeries(index)
                }
                Empty {
                    anchors.centerIn: parent
                    visible: screen.seriesList.length === 0
                    text: "Nenhuma série favoritada ainda."
                }
            }
        }
    }
}
