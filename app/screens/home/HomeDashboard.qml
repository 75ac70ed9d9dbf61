pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// The wide home: top bar, the three columns of action cards, the recent releases and the
// footer of profile, device and account facts. Spaces lower than 620 scroll.
Flickable {
    id: dashboard
    objectName: "homeDashboard"

    required property HomeScreenState homeState

    signal navigateRequested(int index)
    signal addPlaylistRequested()
    signal profileRequested()

    readonly property real layoutHeight: Math.max(height, 620)
    readonly property real verticalMargin: height >= 900 ? 20 : height >= 700 ? 16 : 12
    readonly property real horizontalMargin: width > 1400 ? 44 : width > 1000 ? 32 : 20
    readonly property real contentWidth_: {
        const available = width - 2 * horizontalMargin
        return width > 1800 ? Math.min(1620, available) : width > 1400 ? Math.min(1480, available) : available
    }
    readonly property real actionHeight: Math.max(320, Math.min(520, 0.49 * height))
    readonly property real releaseCardHeight: height >= 900 ? 86 : height >= 700 ? 76 : 68
    readonly property real gapBelowCards: height >= 900 ? 22 : 16

    contentHeight: layoutHeight
    interactive: height < 620
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    // A card that lights up under the pointer.
    component HoverCard: Rectangle {
        id: hoverCard
        property bool hovered: cardHover.hovered
        signal tapped()
        radius: 22
        color: "#0A1511"
        border.color: hovered ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x33)
        border.width: hovered ? 1.6 : 1
        Behavior on border.color { ColorAnimation { duration: 160 } }
        layer.enabled: hovered
        layer.effect: Glow { radius: 10; samples: 21; color: OrbitTheme.brandGreenAlpha(0x55) }
        HoverHandler { id: cardHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: hoverCard.tapped() }
    }

    component ActionCard: HoverCard {
        id: action
        property string icon: ""
        property string label: ""
        property real compactBelow: 150
        readonly property bool compact: height < compactBelow
        gradient: Gradient {
            GradientStop { position: 0; color: "#0F2A1F" }
            GradientStop { position: 1; color: "#07110D" }
        }
        ColumnLayout {
            anchors.centerIn: parent
            spacing: action.compact ? 8 : 14
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: action.compact ? 56 : 84
                implicitHeight: implicitWidth
                radius: implicitWidth / 2
                color: OrbitTheme.brandGreenAlpha(0x26)
                IconText {
                    anchors.centerIn: parent
                    icon: action.icon
                    size: action.compact ? 30 : 46
                    color: OrbitTheme.brandGreen
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: action.label
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: action.compact ? 18 : 26
                font.weight: Font.Black
            }
        }
    }

    component SubActionTile: HoverCard {
        id: tile
        property string icon: ""
        property string title: ""
        property string subtitle: ""
        readonly property bool compact: height < 85
        radius: 18
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 18
            anchors.rightMargin: 18
            spacing: 14
            Rectangle {
                implicitWidth: tile.compact ? 36 : 46
                implicitHeight: implicitWidth
                radius: 12
                color: OrbitTheme.brandGreenAlpha(0x26)
                IconText { anchors.centerIn: parent; icon: tile.icon; size: tile.compact ? 20 : 24; color: OrbitTheme.brandGreen }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: tile.title
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: tile.compact ? 15 : 17
                    font.weight: Font.Bold
                }
                Text {
                    objectName: tile.objectName + "Subtitle"
                    Layout.fillWidth: true
                    text: tile.subtitle
                    elide: Text.ElideRight
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: tile.compact ? 12 : 13
                }
            }
            IconText { icon: "chevron_right"; size: 22; color: OrbitTheme.textMuted }
        }
    }

    component CircleButton: Rectangle {
        id: circle
        property string icon: ""
        property string tip: ""
        signal tapped()
        implicitWidth: 44
        implicitHeight: 44
        radius: 22
        color: circleHover.hovered ? OrbitTheme.brandGreenAlpha(0x33) : "#0C1A14"
        border.color: circleHover.hovered ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x40)
        Behavior on color { ColorAnimation { duration: 140 } }
        IconText { anchors.centerIn: parent; icon: circle.icon; size: 22; color: "white" }
        HoverHandler { id: circleHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: circle.tapped() }
        ToolTip.visible: tip !== "" && circleHover.hovered
        ToolTip.text: tip
        ToolTip.delay: 400
    }

    component FooterItem: RowLayout {
        property string label: ""
        property string value: ""
        spacing: 6
        Text { text: parent.label; color: OrbitTheme.textMuted; font.family: OrbitTheme.fontFamily; font.pixelSize: 13 }
        Text {
            text: parent.value
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Bold
        }
    }

    component FooterDivider: Rectangle { implicitWidth: 1; implicitHeight: 16; color: OrbitTheme.border }

    ColumnLayout {
        x: (dashboard.width - width) / 2
        y: dashboard.verticalMargin
        width: dashboard.contentWidth_
        height: dashboard.layoutHeight - 2 * dashboard.verticalMargin
        spacing: 0

        // --- Top bar ---------------------------------------------------------------------------
        RowLayout {
            objectName: "homeTopBar"
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 18
            Text {
                textFormat: Text.RichText
                text: "<span style='color:white'>Orbit</span><span style='color:" + OrbitTheme.brandGreen + "'>Player</span>"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 28
                font.weight: Font.Black
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    objectName: "homeAccountName"
                    Layout.fillWidth: true
                    visible: dashboard.homeState.isAccount
                    text: dashboard.homeState.accountName
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    maximumLineCount: 1
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "homeDate"
                    text: dashboard.homeState.dateText
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 13
                }
            }
            Rectangle {
                objectName: "serverButton"
                implicitWidth: serverRow.implicitWidth + 28
                implicitHeight: 44
                radius: 22
                color: serverHover.hovered ? OrbitTheme.brandGreenAlpha(0x33) : "#0C1A14"
                border.color: serverHover.hovered ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x40)
                Behavior on color { ColorAnimation { duration: 140 } }
                RowLayout {
                    id: serverRow
                    anchors.centerIn: parent
                    spacing: 8
                    IconText { icon: "dns"; size: 20; color: OrbitTheme.brandGreen }
                    Text {
                        text: "Servidor"
                        color: "white"
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.Bold
                    }
                }
                HoverHandler { id: serverHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: dashboard.addPlaylistRequested() }
            }
            CircleButton {
                objectName: "retryButton"
                icon: "history"
                tip: "Histórico & Recarregar"
                onTapped: dashboard.homeState.handleRetry()
            }
            CircleButton {
                objectName: "settingsButton"
                icon: "settings"
                tip: "Configurações"
                onTapped: dashboard.navigateRequested(5)
            }
            CircleButton {
                objectName: "profileButton"
                icon: "person"
                color: OrbitTheme.brandGreen
                onTapped: dashboard.profileRequested()
            }
        }

        Item { Layout.preferredHeight: dashboard.verticalMargin }

        // --- Action cards ----------------------------------------------------------------------
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: dashboard.actionHeight
            spacing: 16

            ActionCard {
                objectName: "liveCard"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                icon: "videocam"
                label: "TV ao Vivo"
                compactBelow: 240
                onTapped: dashboard.navigateRequested(1)
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                spacing: 16
                ActionCard {
                    objectName: "filmsCard"
                    Layout.fillWidth: true
                    Layout.preferredHeight: (dashboard.actionHeight - 16) * 0.64
                    icon: "movie"
                    label: "Filmes"
                    onTapped: dashboard.navigateRequested(2)
                }
                SubActionTile {
                    objectName: "favoritesTile"
                    Layout.fillWidth: true
                    Layout.preferredHeight: (dashboard.actionHeight - 16) * 0.36
                    icon: "favorite"
                    title: "Favoritos"
                    subtitle: dashboard.homeState.favoritesCount + " itens"
                    onTapped: dashboard.navigateRequested(4)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                spacing: 16
                ActionCard {
                    objectName: "seriesCard"
                    Layout.fillWidth: true
                    Layout.preferredHeight: (dashboard.actionHeight - 16) * 0.64
                    icon: "video_library"
                    label: "Séries"
                    onTapped: dashboard.navigateRequested(3)
                }
                SubActionTile {
                    objectName: "playlistTile"
                    Layout.fillWidth: true
                    Layout.preferredHeight: (dashboard.actionHeight - 16) * 0.36
                    icon: "playlist_add"
                    title: "Playlist"
                    subtitle: "Adicionar / gerenciar"
                    onTapped: dashboard.addPlaylistRequested()
                }
            }
        }

        Item { Layout.preferredHeight: dashboard.gapBelowCards }

        // --- Releases --------------------------------------------------------------------------
        RowLayout {
            objectName: "releasesHeader"
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 10
            IconText { icon: "local_movies"; size: 22; color: OrbitTheme.brandGreen }
            Text {
                text: "Filmes - Lançamentos"
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            Rectangle {
                visible: dashboard.homeState.filmCount > 0
                implicitWidth: countText.implicitWidth + 16
                implicitHeight: 24
                radius: 12
                color: OrbitTheme.brandGreenAlpha(0x26)
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: dashboard.homeState.filmCount + " títulos"
                    color: OrbitTheme.brandGreenLight
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                text: "Ver catálogo completo ↗"
                color: OrbitTheme.brandGreen
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
            }
            TapHandler { onTapped: dashboard.navigateRequested(2) }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }

        Item { Layout.preferredHeight: 12 }

        Item {
            id: releasesArea
            Layout.fillWidth: true
            Layout.preferredHeight: dashboard.releaseCardHeight
            readonly property real cardWidth: (width - 64) / 5

            ListView {
                objectName: "releasesList"
                anchors.fill: parent
                visible: dashboard.homeState.filmCount > 0
                orientation: ListView.Horizontal
                spacing: 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: dashboard.homeState.releases
                delegate: MovieReleaseCard {
                    required property var modelData
                    required property int index
                    width: releasesArea.cardWidth
                    height: dashboard.releaseCardHeight
                    title: modelData.name
                    shownTitle: modelData.title
                    year: modelData.year
                    poster: modelData.poster
                    onTapped: dashboard.homeState.openRelease(index)
                }
            }

            Row {
                objectName: "releaseSkeletons"
                visible: dashboard.homeState.filmCount === 0
                         && (dashboard.homeState.releasesLoading || dashboard.homeState.catalogueLoading)
                spacing: 16
                Repeater {
                    model: 5
                    delegate: Rectangle {
                        width: releasesArea.cardWidth
                        height: dashboard.releaseCardHeight
                        radius: 14
                        color: "#0A1511"
                        border.color: OrbitTheme.brandGreenAlpha(0x1A)
                        Rectangle {
                            id: skeletonThumb
                            width: 50
                            height: parent.height
                            radius: 14
                            color: "#0F1E18"
                            OrbitProgressRing {
                                anchors.centerIn: parent
                                width: 16
                                height: 16
                                strokeWidth: 2
                                color: OrbitTheme.brandGreen
                            }
                        }
                        Column {
                            anchors { left: skeletonThumb.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            spacing: 8
                            Rectangle { width: 40; height: 8; radius: 4; color: "#1A2A23" }
                            Rectangle { width: releasesArea.cardWidth - 90; height: 10; radius: 5; color: "#1A2A23" }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "releasesEmpty"
                anchors.fill: parent
                visible: dashboard.homeState.filmCount === 0 && !dashboard.homeState.releasesLoading
                         && !dashboard.homeState.catalogueLoading
                radius: 14
                color: emptyHover.hovered ? "#10231B" : "#0A1511"
                border.color: OrbitTheme.brandGreenAlpha(0x33)
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 10
                    IconText { icon: "movie"; size: 22; color: OrbitTheme.brandGreen }
                    Text {
                        text: "Clique aqui para explorar o catálogo completo de Filmes e Lançamentos ↗"
                        color: OrbitTheme.textBody
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 14
                    }
                }
                HoverHandler { id: emptyHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: dashboard.navigateRequested(2) }
            }
        }

        Item { Layout.fillHeight: true }

        // --- Footer ----------------------------------------------------------------------------
        Flickable {
            id: footer
            objectName: "homeFooter"
            Layout.fillWidth: true
            implicitHeight: 44
            contentWidth: footerRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            RowLayout {
                id: footerRow
                width: Math.max(implicitWidth, footer.width)
                height: parent.height
                spacing: 14
                FooterItem { label: "Perfil:"; value: dashboard.homeState.profileName }
                FooterDivider {}
                FooterItem { label: "ID do aparelho:"; value: dashboard.homeState.deviceId }
                FooterDivider { visible: dashboard.homeState.username !== "" }
                FooterItem {
                    visible: dashboard.homeState.username !== ""
                    label: "Usuário:"
                    value: dashboard.homeState.username
                }
                FooterDivider { visible: dashboard.homeState.expiryDate !== "" }
                FooterItem {
                    visible: dashboard.homeState.expiryDate !== ""
                    label: "Vencimento da lista:"
                    value: dashboard.homeState.expiryDate
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    implicitWidth: badgeText.implicitWidth + 20
                    implicitHeight: 26
                    radius: 8
                    color: OrbitTheme.brandGreenAlpha(0x26)
                    border.color: OrbitTheme.brandGreenAlpha(0x66)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: "ORBITPLAYER"
                        color: OrbitTheme.brandGreen
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 11
                        font.weight: Font.Black
                        font.letterSpacing: 1.4
                    }
                }
            }
        }
    }
}
