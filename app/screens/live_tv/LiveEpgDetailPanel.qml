pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The selected channel's programme: the showcase with what is on now and the play buttons, the
// synopsis and what comes next.
Flickable {
    id: panel
    objectName: "liveDetailPanel"

    required property LiveTvScreenState liveState
    readonly property var detail: liveState.detail
    readonly property var next: liveState.nextPrograms

    clip: true
    contentHeight: boxes.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds

    component Box: Rectangle {
        radius: 20
        color: "#0A1511"
        border.color: OrbitTheme.brandGreenAlpha(0x26)
        border.width: 1
        clip: true
    }

    component Heading: Text {
        color: OrbitTheme.brandGreen
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 12
        font.weight: Font.Bold
        font.letterSpacing: 1.4
    }

    component Badge: Rectangle {
        id: badge
        property string text: ""
        property string icon: ""
        property color tint: OrbitTheme.brandGreen
        visible: text !== ""
        implicitWidth: badgeRow.implicitWidth + 14
        implicitHeight: 24
        radius: 6
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.16)
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.5)
        border.width: 1
        RowLayout {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 4
            IconText { visible: badge.icon !== ""; icon: badge.icon; size: 13; color: badge.tint }
            Text {
                text: badge.text
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }

    ColumnLayout {
        id: boxes
        x: 16
        y: 16
        width: panel.width - 32
        spacing: 16

        // --- Showcase ----------------------------------------------------------------------------
        Box {
            objectName: "showcaseBox"
            Layout.fillWidth: true
            implicitHeight: showcaseRow.implicitHeight + 48

            Image {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 220
                visible: panel.detail.backdropUrl !== undefined && panel.detail.backdropUrl !== ""
                source: visible ? panel.detail.backdropUrl : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 900
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#A60A1511" }
                        GradientStop { position: 1.0; color: "#FF0A1511" }
                    }
                }
            }

            RowLayout {
                id: showcaseRow
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                spacing: 24

                ChannelShowcasePoster {
                    Layout.alignment: Qt.AlignTop
                    posterUrl: panel.detail.posterUrl ?? ""
                    logoUrl: panel.detail.logo ?? ""
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 10

                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Badge { text: "AO VIVO"; icon: "fiber_manual_record"; tint: OrbitTheme.error }
                        Badge { text: panel.detail.qualityTag ?? "" }
                        Badge { text: panel.detail.rating ?? ""; icon: "star"; tint: OrbitTheme.amber }
                        Badge { text: panel.detail.number ?? ""; tint: "#60A5FA" }
                    }
                    Text {
                        objectName: "detailTitle"
                        Layout.fillWidth: true
                        text: panel.detail.title ?? ""
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: "white"
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 26
                        font.weight: Font.Black
                    }
                    Text {
                        Layout.fillWidth: true
                        text: panel.detail.subtitle ?? ""
                        elide: Text.ElideRight
                        color: OrbitTheme.textMuted
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 14
                    }
                    ColumnLayout {
                        objectName: "nowTime"
                        visible: (panel.detail.nowTime ?? "") !== ""
                        Layout.fillWidth: true
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            IconText { icon: "schedule"; size: 15; color: OrbitTheme.brandGreen }
                            Text {
                                Layout.fillWidth: true
                                text: panel.detail.nowTime ?? ""
                                color: OrbitTheme.brandGreenLight
                                font.family: OrbitTheme.fontFamily
                                font.pixelSize: 13
                                font.weight: Font.Bold
                            }
                            Text {
                                text: panel.detail.percent ?? ""
                                color: OrbitTheme.textMuted
                                font.family: OrbitTheme.fontFamily
                                font.pixelSize: 13
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 6
                            radius: 3
                            color: "#1A2E26"
                            Rectangle {
                                width: parent.width * Math.max(0, Math.min(1, panel.detail.progress ?? 0))
                                height: parent.height
                                radius: 3
                                color: OrbitTheme.brandGreen
                            }
                        }
                    }
                    RowLayout {
                        Layout.topMargin: 6
                        spacing: 10
                        Button {
                            objectName: "watchLive"
                            text: "Assistir ao Vivo"
                            font.family: OrbitTheme.fontFamily
                            font.weight: Font.Bold
                            onClicked: panel.liveState.playSelectedLive()
                            contentItem: RowLayout {
                                spacing: 6
                                IconText { icon: "play_arrow"; size: 20; color: "#03140D" }
                                Text {
                                    text: "Assistir ao Vivo"
                                    color: "#03140D"
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                }
                            }
                            background: Rectangle { radius: 12; color: OrbitTheme.brandGreen }
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                        Button {
                            objectName: "watchFromStart"
                            visible: panel.detail.canReplay ?? false
                            onClicked: panel.liveState.playSelectedFromStart()
                            contentItem: RowLayout {
                                spacing: 6
                                IconText { icon: "replay"; size: 20; color: "white" }
                                Text {
                                    text: "Assistir do Início"
                                    color: "white"
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                }
                            }
                            background: Rectangle {
                                radius: 12
                                color: "#14251E"
                                border.color: OrbitTheme.brandGreenAlpha(0x80)
                            }
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                        Button {
                            objectName: "detailFavorite"
                            onClicked: panel.liveState.toggleSelectedFavorite()
                            contentItem: IconText {
                                icon: (panel.detail.isFavorite ?? false) ? "favorite" : "favorite_border"
                                size: 20
                                color: (panel.detail.isFavorite ?? false) ? OrbitTheme.error : "white"
                            }
                            background: Rectangle {
                                implicitWidth: 44
                                implicitHeight: 40
                                radius: 12
                                color: "#14251E"
                                border.color: OrbitTheme.brandGreenAlpha(0x50)
                            }
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                    }
                }
            }
        }

        // --- Synopsis ----------------------------------------------------------------------------
        Box {
            Layout.fillWidth: true
            implicitHeight: synopsisColumn.implicitHeight + 40
            ColumnLayout {
                id: synopsisColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
                spacing: 10
                Heading { text: "SINOPSE DO PROGRAMA" }
                Text {
                    objectName: "synopsis"
                    Layout.fillWidth: true
                    text: panel.detail.synopsis ?? ""
                    wrapMode: Text.Wrap
                    color: OrbitTheme.textBody
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 14
                    lineHeight: 1.3
                }
            }
        }

        // --- What comes next ---------------------------------------------------------------------
        Box {
            Layout.fillWidth: true
            implicitHeight: guideColumn.implicitHeight + 40
            ColumnLayout {
                id: guideColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    Heading { Layout.fillWidth: true; text: "A SEGUIR • GUIA DE PROGRAMAÇÃO" }
                    OrbitProgressRing {
                        objectName: "guideSpinner"
                        visible: panel.liveState.isEpgLoading
                        implicitWidth: 16
                        implicitHeight: 16
                        strokeWidth: 2
                        color: OrbitTheme.brandGreen
                    }
                }
                Text {
                    objectName: "guideEmpty"
                    visible: panel.next.length === 0
                    Layout.fillWidth: true
                    text: panel.liveState.isEpgLoading && panel.liveState.epgCount === 0
                          ? "Carregando dados da programação TMDB..."
                          : "Sem mais horários catalogados no guia para hoje."
                    wrapMode: Text.Wrap
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 14
                }
                Column {
                    objectName: "guideRows"
                    Layout.fillWidth: true
                    spacing: 0
                    Repeater {
                        model: panel.next
                        delegate: Item {
                            id: row
                            required property var modelData
                            required property int index
                            width: parent ? parent.width : 0
                            height: rowLayout.implicitHeight + 24
                            Rectangle {
                                visible: row.index > 0
                                width: parent.width
                                height: 1
                                color: OrbitTheme.border
                            }
                            RowLayout {
                                id: rowLayout
                                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 12
                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: 6
                                    implicitWidth: 8
                                    implicitHeight: 8
                                    radius: 4
                                    color: OrbitTheme.brandGreenAlpha(0x99)
                                }
                                Text {
                                    Layout.preferredWidth: 100
                                    Layout.alignment: Qt.AlignTop
                                    text: row.modelData.time
                                    color: OrbitTheme.brandGreenLight
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 3
                                    Text {
                                        Layout.fillWidth: true
                                        text: row.modelData.title
                                        elide: Text.ElideRight
                                        color: "white"
                                        font.family: OrbitTheme.fontFamily
                                        font.pixelSize: 14
                                        font.weight: Font.DemiBold
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: row.modelData.description !== ""
                                        text: row.modelData.description
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        color: OrbitTheme.textMuted
                                        font.family: OrbitTheme.fontFamily
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
