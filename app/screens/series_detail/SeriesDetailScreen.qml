pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// One series over the current section: backdrop, poster, facts and plot, the season chips and
// the episodes of the chosen season. Compact below 650 pixels of window, wide from there.
FocusScope {
    id: screen
    objectName: "seriesDetailScreen"

    required property SeriesDetailState detailState
    readonly property var series: detailState.series
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: windowWidth < 650
    readonly property real insetX: compact ? 16 : 32
    readonly property real insetY: compact ? 12 : 20

    focus: true
    Component.onCompleted: Qt.callLater(detailState.start)
    // System back closes the page instead of leaving it.
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true
            screen.detailState.close()
        }
    }

    Rectangle { anchors.fill: parent; color: OrbitTheme.background }

    // A poster that falls back to a film icon.
    component Poster: Rectangle {
        id: poster
        property string url: ""
        color: "#0F1E18"
        radius: 14
        border.color: OrbitTheme.brandGreenAlpha(0x33)
        clip: true
        Image {
            id: posterImage
            anchors.fill: parent
            visible: status === Image.Ready
            source: poster.url
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 360
        }
        IconText {
            anchors.centerIn: parent
            visible: !posterImage.visible
            icon: "movie"
            size: Math.min(poster.width, poster.height) * 0.35
            color: OrbitTheme.textDim
        }
    }

    component Facts: RowLayout {
        spacing: 12
        RowLayout {
            objectName: "seriesRating"
            visible: screen.detailState.ratingText !== ""
            spacing: 4
            IconText { icon: "star"; size: screen.compact ? 15 : 18; color: OrbitTheme.amber }
            Text {
                text: screen.detailState.ratingText
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: screen.compact ? 13 : 15
                font.weight: Font.Bold
            }
        }
        Text {
            visible: text !== ""
            text: screen.series.year ?? ""
            color: OrbitTheme.textBody
            font.family: OrbitTheme.fontFamily
            font.pixelSize: screen.compact ? 13 : 15
        }
        Text {
            objectName: "seriesGenreWide"
            visible: !screen.compact && text !== ""
            text: screen.series.genre ?? ""
            color: OrbitTheme.brandGreenLight
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 15
        }
    }

    component Plot: Text {
        objectName: "seriesPlot"
        text: screen.detailState.plotText
        wrapMode: Text.Wrap
        color: OrbitTheme.textBody
        lineHeight: 1.25
        font.family: OrbitTheme.fontFamily
        font.pixelSize: screen.compact ? 13 : 15
    }

    Flickable {
        id: page
        objectName: "seriesDetailPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * screen.insetY)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Image {
            objectName: "seriesBackdrop"
            width: page.width
            height: 450
            visible: (screen.series.backdrop ?? "") !== "" && status === Image.Ready
            source: screen.series.backdrop ?? ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 1280
        }
        Rectangle {
            id: shade
            readonly property color tone: OrbitTheme.background
            width: page.width
            height: page.contentHeight
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(shade.tone.r, shade.tone.g, shade.tone.b, 0.4) }
                GradientStop { position: 0.4; color: Qt.rgba(shade.tone.r, shade.tone.g, shade.tone.b, 0.85) }
                GradientStop { position: 0.7; color: shade.tone }
            }
        }

        ColumnLayout {
            id: column
            x: screen.insetX
            y: screen.insetY
            width: page.width - 2 * screen.insetX
            spacing: screen.compact ? 16 : 24

            // --- Back and favourite ---------------------------------------------------------
            RowLayout {
                Layout.fillWidth: true
                Rectangle {
                    objectName: "seriesBackButton"
                    implicitWidth: backRow.implicitWidth + 28
                    implicitHeight: 40
                    radius: 12
                    color: backHover.hovered ? "#1AFFFFFF" : "transparent"
                    border.width: 1.2
                    border.color: OrbitTheme.brandGreenAlpha(0x80)
                    RowLayout {
                        id: backRow
                        anchors.centerIn: parent
                        spacing: 6
                        IconText { icon: "arrow_back"; size: 20; color: "white" }
                        Text {
                            objectName: "seriesBackLabel"
                            text: screen.compact ? "Voltar" : "Voltar ao Catálogo"
                            color: "white"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                    }
                    HoverHandler { id: backHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: screen.detailState.close() }
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "seriesFavoriteButton"
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 22
                    color: starHover.hovered ? "#26FFFFFF" : "#66000000"
                    IconText {
                        anchors.centerIn: parent
                        icon: screen.detailState.isFavorite ? "star" : "star_border"
                        size: 26
                        color: screen.detailState.isFavorite ? OrbitTheme.amber : "white"
                    }
                    HoverHandler { id: starHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: screen.detailState.toggleFavorite() }
                    ToolTip.visible: starHover.hovered
                    ToolTip.text: screen.detailState.favoriteTooltip
                }
            }

            // --- Information, compact -------------------------------------------------------
            ColumnLayout {
                objectName: "seriesInfoCompact"
                visible: screen.compact
                Layout.fillWidth: true
                Layout.fillHeight: false
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Poster {
                        Layout.preferredWidth: 85
                        Layout.preferredHeight: 125
                        url: screen.series.cover ?? ""
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 6
                        Text {
                            objectName: "seriesName"
                            Layout.fillWidth: true
                            text: screen.series.name ?? ""
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            color: "white"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 20
                            font.weight: Font.Bold
                        }
                        Facts { objectName: "seriesFactsCompact" }
                        Text {
                            objectName: "seriesGenreCompact"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: screen.series.genre ?? ""
                            elide: Text.ElideRight
                            color: OrbitTheme.brandGreenLight
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 13
                        }
                    }
                }
                Plot { Layout.fillWidth: true }
            }

            // --- Information, wide ----------------------------------------------------------
            RowLayout {
                objectName: "seriesInfoWide"
                visible: !screen.compact
                Layout.fillWidth: true
                Layout.fillHeight: false
                spacing: 32
                Item {
                    Layout.preferredWidth: 180
                    Layout.preferredHeight: 260
                    Layout.alignment: Qt.AlignTop
                    DropShadow {
                        anchors.fill: widePoster
                        source: widePoster
                        radius: 20
                        samples: 25
                        verticalOffset: 8
                        color: "#B3000000"
                    }
                    Poster {
                        id: widePoster
                        anchors.fill: parent
                        url: screen.series.cover ?? ""
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 14
                    Text {
                        Layout.fillWidth: true
                        text: screen.series.name ?? ""
                        wrapMode: Text.Wrap
                        color: "white"
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 36
                        font.weight: Font.Black
                    }
                    Facts { objectName: "seriesFactsWide" }
                    Plot { Layout.fillWidth: true; Layout.maximumWidth: 760 }
                }
            }

            // --- Seasons --------------------------------------------------------------------
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: false
                spacing: 14
                Text {
                    text: "TEMPORADAS:"
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    font.letterSpacing: 1.2
                }
                Flickable {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: chips
                        spacing: 10
                        Repeater {
                            model: screen.detailState.seasonChips
                            delegate: Rectangle {
                                id: chip
                                required property int index
                                readonly property int season: index + 1
                                readonly property bool chosen: screen.detailState.selectedSeason === season
                                objectName: "seasonChip" + season
                                width: chipLabel.implicitWidth + 32
                                height: 40
                                radius: 20
                                color: chosen ? OrbitTheme.brandGreen : (chipHover.hovered ? "#1AFFFFFF" : "transparent")
                                border.width: chosen ? 0 : 1.2
                                border.color: OrbitTheme.border
                                Text {
                                    id: chipLabel
                                    anchors.centerIn: parent
                                    text: "Temporada " + chip.season
                                    color: chip.chosen ? "white" : OrbitTheme.textBody
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 14
                                    font.weight: chip.chosen ? Font.Bold : Font.Medium
                                }
                                HoverHandler { id: chipHover; cursorShape: Qt.PointingHandCursor }
                                TapHandler { onTapped: screen.detailState.selectedSeason = chip.season }
                            }
                        }
                    }
                }
            }

            // --- Episodes -------------------------------------------------------------------
            OrbitProgressRing {
                objectName: "episodesLoading"
                visible: screen.detailState.loading
                Layout.alignment: Qt.AlignHCenter
                color: OrbitTheme.brandGreen
            }
            Column {
                objectName: "episodeList"
                visible: !screen.detailState.loading
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: screen.detailState.loading ? [] : screen.detailState.episodes
                    delegate: EpisodeTile {
                        required property var modelData
                        required property int index
                        width: parent ? parent.width : 0
                        episode: modelData
                        compact: screen.compact
                        onPlay: screen.detailState.playEpisode(index)
                    }
                }
            }
        }
    }
}
