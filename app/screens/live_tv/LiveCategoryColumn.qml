pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// The wide layout's left column: back, the channel search, the favourite and recent
// collections and the provider's categories with their counts and locks.
Rectangle {
    id: column
    objectName: "liveCategoryColumn"

    required property LiveTvScreenState liveState

    color: "#06100C"
    Rectangle {
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
        width: 1
        color: OrbitTheme.border
    }

    component Entry: Rectangle {
        id: entry
        property string label: ""
        property string icon: ""
        property int count: 0
        property bool showCount: true
        property bool locked: false
        property bool selected: false
        signal tapped()

        implicitHeight: 46
        radius: 12
        color: selected ? OrbitTheme.brandGreenAlpha(0x2E) : hover.hovered ? OrbitTheme.brandGreenAlpha(0x14) : "transparent"
        border.width: selected ? 1.2 : 0
        border.color: OrbitTheme.brandGreenAlpha(0x99)
        Behavior on color { ColorAnimation { duration: 140 } }

        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: entry.tapped() }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 10
            IconText {
                visible: entry.icon !== ""
                icon: entry.icon
                size: 18
                color: entry.selected ? OrbitTheme.brandGreen : OrbitTheme.textMuted
            }
            Text {
                Layout.fillWidth: true
                text: entry.label
                elide: Text.ElideRight
                maximumLineCount: 1
                color: entry.selected ? "white" : OrbitTheme.textBody
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                font.weight: entry.selected ? Font.Bold : Font.Medium
            }
            IconText {
                objectName: "lockIcon"
                visible: entry.locked
                icon: "lock"
                size: 16
                color: OrbitTheme.error
            }
            Rectangle {
                visible: entry.showCount
                implicitWidth: countText.implicitWidth + 14
                implicitHeight: 22
                radius: 11
                color: entry.selected ? OrbitTheme.brandGreen : "#10231B"
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: entry.count
                    color: entry.selected ? "#03140D" : OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.Bold
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.rightMargin: 17
        spacing: 8

        Entry {
            objectName: "liveBack"
            Layout.fillWidth: true
            label: "← Voltar"
            showCount: false
            onTapped: column.liveState.back()
        }

        SidebarSearchPill {
            objectName: "liveSearch"
            Layout.fillWidth: true
            implicitHeight: 48
            placeholder: "Buscar canal..."
            text: column.liveState.searchQuery
            onEdited: (text) => column.liveState.searchQuery = text
            onCleared: column.liveState.clearSearch()
        }

        Entry {
            objectName: "categoryFavorites"
            Layout.fillWidth: true
            label: "Favoritos"
            icon: "favorite"
            count: column.liveState.favoritesCount
            selected: column.liveState.selectedCategoryId === "favorites"
            onTapped: column.liveState.chooseCategory("favorites")
        }
        Entry {
            objectName: "categoryRecent"
            Layout.fillWidth: true
            label: "Recentes"
            icon: "history"
            count: column.liveState.recentCount
            selected: column.liveState.selectedCategoryId === "recent"
            onTapped: column.liveState.chooseCategory("recent")
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            implicitHeight: 1
            color: OrbitTheme.border
        }

        ListView {
            id: categoryList
            objectName: "liveCategoryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: column.liveState.categories
            boundsBehavior: Flickable.StopAtBounds
            delegate: Entry {
                required property var modelData
                width: ListView.view.width
                label: modelData.name
                icon: "live_tv"
                count: modelData.count
                showCount: modelData.count > 0
                locked: modelData.locked
                selected: modelData.id === column.liveState.selectedCategoryId
                onTapped: column.liveState.chooseCategory(modelData.id)
            }
            ScrollKeeper { target: categoryList; key: "live_tv_categories_list" }
        }
    }
}
