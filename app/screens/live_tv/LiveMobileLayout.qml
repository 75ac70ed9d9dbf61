pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The narrow layout: title and count, the search, a row of category chips and the channel rows;
// a tap on a row plays the channel.
Item {
    id: layout
    objectName: "liveMobileLayout"

    required property LiveTvScreenState liveState

    component Chip: Rectangle {
        id: chip
        property string label: ""
        property string icon: ""
        property bool locked: false
        property bool selected: false
        signal tapped()
        implicitWidth: chipRow.implicitWidth + 26
        implicitHeight: 38
        radius: 19
        color: selected ? OrbitTheme.brandGreen : "#0C1A14"
        border.color: selected ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x40)
        border.width: 1
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            IconText {
                visible: chip.icon !== ""
                icon: chip.icon
                size: 16
                color: chip.selected ? "#03140D" : OrbitTheme.brandGreen
            }
            Text {
                text: chip.label
                color: chip.selected ? "#03140D" : OrbitTheme.textBody
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Bold
            }
            IconText {
                visible: chip.locked
                icon: "lock"
                size: 14
                color: chip.selected ? "#03140D" : OrbitTheme.error
            }
        }
        TapHandler { onTapped: chip.tapped() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.bottomMargin: 92  // room for the shell's floating bar
        spacing: 12

        Text {
            text: "TV AO VIVO"
            color: OrbitTheme.brandGreen
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Bold
            font.letterSpacing: 1.6
        }
        Text {
            objectName: "mobileTitle"
            Layout.fillWidth: true
            text: layout.liveState.title + " • " + layout.liveState.channels.count + " canais"
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 22
            font.weight: Font.Black
        }

        SidebarSearchPill {
            objectName: "mobileSearch"
            Layout.fillWidth: true
            implicitHeight: 44
            placeholder: "Buscar canal por nome ou número..."
            text: layout.liveState.searchQuery
            onEdited: (text) => layout.liveState.searchQuery = text
            onCleared: layout.liveState.clearSearch()
        }

        Flickable {
            objectName: "mobileChips"
            Layout.fillWidth: true
            implicitHeight: 38
            contentWidth: chipRow.width
            contentHeight: 38
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chipRow
                spacing: 8
                Chip {
                    label: "Favoritos"
                    icon: "favorite"
                    selected: layout.liveState.selectedCategoryId === "favorites"
                    onTapped: layout.liveState.chooseMobileCategory("favorites")
                }
                Chip {
                    label: "Recentes"
                    icon: "history"
                    selected: layout.liveState.selectedCategoryId === "recent"
                    onTapped: layout.liveState.chooseMobileCategory("recent")
                }
                Repeater {
                    model: layout.liveState.categories
                    delegate: Chip {
                        required property var modelData
                        label: modelData.name
                        locked: modelData.locked
                        selected: modelData.id === layout.liveState.selectedCategoryId
                        onTapped: layout.liveState.chooseMobileCategory(modelData.id)
                    }
                }
            }
        }

        ListView {
            id: rows
            objectName: "mobileChannelList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: layout.liveState.channels
            delegate: Rectangle {
                id: row
                required property int index
                required property string name
                required property string logo
                required property bool isFavorite
                width: ListView.view.width
                height: 70
                radius: 16
                color: rowHover.hovered ? "#10231B" : "#0A1511"
                border.color: OrbitTheme.brandGreenAlpha(0x26)
                border.width: 1
                HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: layout.liveState.playChannelAt(row.index) }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 12
                    ChannelTileThumbnail { logoUrl: row.logo; size: 46 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        // The name as long as it fits, the quality tag right after it.
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: nameText.implicitHeight
                            Text {
                                id: nameText
                                width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + 6 : 0))
                                text: ChannelVisuals.cleanName(row.name)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: "white"
                                font.family: OrbitTheme.fontFamily
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                            Rectangle {
                                id: tag
                                readonly property string label: ChannelVisuals.qualityTag(row.name)
                                visible: label !== ""
                                anchors { left: nameText.right; leftMargin: 6; verticalCenter: nameText.verticalCenter }
                                width: tagText.implicitWidth + 10
                                height: 18
                                radius: 4
                                color: OrbitTheme.brandGreenAlpha(0x26)
                                Text {
                                    id: tagText
                                    anchors.centerIn: parent
                                    text: tag.label
                                    color: OrbitTheme.brandGreenLight
                                    font.family: OrbitTheme.fontFamily
                                    font.pixelSize: 10
                                    font.weight: Font.Bold
                                }
                            }
                        }
                        Text {
                            text: "Transmissão Ao Vivo"
                            color: OrbitTheme.textMuted
                            font.family: OrbitTheme.fontFamily
                            font.pixelSize: 12
                        }
                    }
                    IconText {
                        icon: row.isFavorite ? "favorite" : "favorite_border"
                        size: 22
                        color: row.isFavorite ? OrbitTheme.error : OrbitTheme.textMuted
                        TapHandler { onTapped: layout.liveState.toggleFavoriteAt(row.index) }
                    }
                    Rectangle {
                        implicitWidth: 34
                        implicitHeight: 34
                        radius: 17
                        color: OrbitTheme.brandGreen
                        IconText { anchors.centerIn: parent; icon: "play_arrow"; size: 20; color: "#03140D" }
                    }
                }
            }
            ScrollKeeper {
                target: rows
                key: "mobile_live_channels_" + layout.liveState.selectedCategoryId
            }

            ColumnLayout {
                objectName: "mobileEmpty"
                anchors.centerIn: parent
                visible: rows.count === 0
                spacing: 10
                IconText {
                    Layout.alignment: Qt.AlignHCenter
                    icon: "tv_off"
                    size: 48
                    color: OrbitTheme.textDim
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Nenhum canal encontrado"
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                }
                Button {
                    objectName: "clearSearch"
                    Layout.alignment: Qt.AlignHCenter
                    visible: layout.liveState.searchQuery !== ""
                    flat: true
                    onClicked: layout.liveState.clearSearch()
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
