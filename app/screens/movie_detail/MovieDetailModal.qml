pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import OrbitPlayer

// One film before it plays: poster, name, rating and year, where the viewer stopped, play and
// favourite. Wide from 650 pixels of window, compact below.
Popup {
    id: modal
    objectName: "movieDetailModal"

    property MovieDetailState detail: MovieDetailState {}
    readonly property var film: detail.film
    readonly property bool wide: parent ? parent.width >= 650 : true
    readonly property real windowHeight: parent ? parent.height : 720

    signal playRequested(string title, string url, string type, string artworkUrl)

    function show(film) {
        detail.film = film
        open()
    }

    modal: true
    focus: true
    anchors.centerIn: parent
    width: wide ? Math.min(880, (parent ? parent.width : 960) - 80) : Math.min(450, (parent ? parent.width : 450) - 32)
    height: wide ? Math.min(600, windowHeight - 80, wideRow.implicitHeight + 64)
                 : Math.min(compactColumn.implicitHeight, windowHeight * 0.86, windowHeight - 40)
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    T.Overlay.modal: Rectangle { color: "#B3000000" }

    Connections {
        target: modal.detail
        function onCloseRequested() { modal.close() }
        function onPlayRequested(title: string, url: string, type: string, artworkUrl: string) {
            modal.playRequested(title, url, type, artworkUrl)
        }
    }

    background: Rectangle {
        color: OrbitTheme.cardFill
        radius: 24
        border.color: OrbitTheme.border
        border.width: 1.2
    }

    // A poster that falls back to the film icon.
    component Poster: Rectangle {
        id: poster
        property string url: ""
        color: "#0F1E18"
        radius: 16
        border.color: OrbitTheme.brandGreenAlpha(0x33)
        clip: true
        Image {
            id: posterImage
            anchors.fill: parent
            visible: poster.url !== "" && status !== Image.Error
            source: poster.url
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 400
        }
        IconText {
            anchors.centerIn: parent
            visible: !posterImage.visible || posterImage.status !== Image.Ready
            icon: "movie"
            size: 44
            color: OrbitTheme.textDim
        }
    }

    component CloseButton: Rectangle {
        objectName: "movieDetailClose"
        width: 36
        height: 36
        radius: 18
        color: closeHover.hovered ? "#33FFFFFF" : "#80000000"
        IconText { anchors.centerIn: parent; icon: "close"; size: 20; color: "white" }
        HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: modal.close() }
    }

    component Facts: RowLayout {
        spacing: 10
        RowLayout {
            visible: modal.detail.ratingText !== ""
            spacing: 4
            IconText { icon: "star"; size: 18; color: OrbitTheme.amber }
            Text {
                objectName: "movieRating"
                text: modal.detail.ratingText
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
        Text {
            visible: (modal.film.year ?? "") !== ""
            text: modal.film.year ?? ""
            color: OrbitTheme.textBody
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
        }
        Rectangle {
            implicitWidth: vodLabel.implicitWidth + 14
            implicitHeight: 22
            radius: 6
            color: OrbitTheme.brandGreenAlpha(0x26)
            Text {
                id: vodLabel
                anchors.centerIn: parent
                text: "Cinema VOD"
                color: OrbitTheme.brandGreenLight
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }

    component Progress: ColumnLayout {
        visible: modal.detail.resumable
        spacing: 6
        Rectangle {
            Layout.preferredWidth: modal.wide ? 280 : -1
            Layout.fillWidth: !modal.wide
            implicitHeight: 6
            radius: 3
            color: "#1A2E26"
            Rectangle {
                width: parent.width * modal.detail.fraction
                height: parent.height
                radius: 3
                color: OrbitTheme.brandGreen
            }
        }
        Text {
            objectName: "movieProgress"
            text: modal.detail.progressText
            color: OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 13
        }
    }

    component PlayButton: Rectangle {
        objectName: "moviePlay"
        implicitWidth: playRow.implicitWidth + 36
        implicitHeight: 48
        radius: 14
        color: playHover.hovered ? OrbitTheme.brandGreenLight : OrbitTheme.brandGreen
        RowLayout {
            id: playRow
            anchors.centerIn: parent
            spacing: 8
            IconText { icon: "play_arrow"; size: 22; color: "#03140D" }
            Text {
                text: modal.detail.playLabel
                color: "#03140D"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
            }
        }
        HoverHandler { id: playHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: modal.detail.play() }
    }

    // --- Wide --------------------------------------------------------------------------------
    contentItem: Item {
        RowLayout {
            id: wideRow
            visible: modal.wide
            anchors.fill: parent
            anchors.margins: 32
            spacing: 32

            Poster {
                Layout.preferredWidth: 200
                Layout.preferredHeight: 290
                Layout.alignment: Qt.AlignBottom
                url: modal.film.poster ?? ""
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                spacing: 14
                Text {
                    objectName: "movieName"
                    Layout.fillWidth: true
                    text: modal.film.name ?? ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 30
                    font.weight: Font.Black
                }
                Facts {}
                Text {
                    Layout.fillWidth: true
                    text: "Assista a este grande sucesso com alta definição, áudio surround e legendas sincronizadas."
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    color: OrbitTheme.textBody
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                    lineHeight: 1.3
                }
                Progress { Layout.topMargin: 6 }
                RowLayout {
                    Layout.topMargin: 6
                    spacing: 12
                    PlayButton {}
                    Rectangle {
                        objectName: "movieFavorite"
                        implicitWidth: favoriteRow.implicitWidth + 32
                        implicitHeight: 48
                        radius: 14
                        color: favoriteHover.hovered ? "#1C3229" : "#14251E"
                        border.color: OrbitTheme.brandGreenAlpha(0x50)
                        RowLayout {
                            id: favoriteRow
                            anchors.centerIn: parent
                            spacing: 8
                            IconText {
                                icon: modal.detail.isFavorite ? "star" : "star_border"
                                size: 22
                                color: modal.detail.isFavorite ? OrbitTheme.amber : "white"
                            }
                            Text {
                                objectName: "movieFavoriteLabel"
                                text: modal.detail.isFavorite ? "Favorito" : "Favoritar"
                                color: "white"
                                font.family: OrbitTheme.fontFamily
                                font.pixelSize: 15
                                font.weight: Font.Bold
                            }
                        }
                        HoverHandler { id: favoriteHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: modal.detail.toggleFavorite() }
                    }
                }
            }
        }

        CloseButton {
            visible: modal.wide
            anchors { top: parent.top; right: parent.right; margins: 16 }
        }

        // --- Compact -----------------------------------------------------------------------------
        Flickable {
            visible: !modal.wide
            anchors.fill: parent
            contentHeight: compactColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: compactColumn
                width: parent.width
                spacing: 16

                Item {
                    Layout.fillWidth: true
                    implicitHeight: 180
                    Poster {
                        anchors.fill: parent
                        radius: 24
                        url: modal.film.poster ?? ""
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 24
                        gradient: Gradient {
                            GradientStop { position: 0.3; color: "#000A1511" }
                            GradientStop { position: 1.0; color: "#F00A1511" }
                        }
                    }
                    CloseButton { anchors { top: parent.top; right: parent.right; margins: 12 } }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 14
                    Poster {
                        Layout.preferredWidth: 85
                        Layout.preferredHeight: 125
                        radius: 12
                        url: modal.film.poster ?? ""
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            text: modal.film.name ?? ""
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            color: "white"
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 20
                            font.weight: Font.Black
                        }
                        Facts {}
                    }
                }

                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: "Assista a este grande sucesso com alta definição, áudio surround e qualidade cinematográfica."
                    wrapMode: Text.Wrap
                    color: OrbitTheme.textBody
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 14
                }

                Progress {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 20
                    spacing: 10
                    PlayButton { Layout.fillWidth: true }
                    Rectangle {
                        implicitWidth: 48
                        implicitHeight: 48
                        radius: 14
                        color: "#14251E"
                        border.color: OrbitTheme.brandGreenAlpha(0x50)
                        IconText {
                            anchors.centerIn: parent
                            icon: modal.detail.isFavorite ? "favorite" : "favorite_border"
                            size: 22
                            color: modal.detail.isFavorite ? OrbitTheme.error : "white"
                        }
                        TapHandler { onTapped: modal.detail.toggleFavorite() }
                    }
                }
            }
        }
    }
}
