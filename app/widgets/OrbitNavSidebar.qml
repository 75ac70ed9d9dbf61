pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// The desktop section sidebar: seven sections, a divider after "Minhas Listas" and the shield card.
Rectangle {
    id: sidebar
    objectName: "orbitNavSidebar"

    property int selectedIndex: 0
    signal selected(int index)

    readonly property var sections: [
        { icon: "home", label: "Início", badge: "" },
        { icon: "live_tv", label: "TV ao Vivo", badge: "LIVE" },
        { icon: "movie", label: "Filmes", badge: "" },
        { icon: "video_library", label: "Séries", badge: "" },
        { icon: "favorite", label: "Favoritos", badge: "" },
        { icon: "playlist_play", label: "Minhas Listas", badge: "" },
        { icon: "tune", label: "Configurações", badge: "" }
    ]

    implicitWidth: 240
    color: OrbitTheme.background
    Rectangle { anchors { right: parent.right; top: parent.top; bottom: parent.bottom } width: 1; color: OrbitTheme.border }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 13
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 4

        Repeater {
            model: sidebar.sections.length
            delegate: ColumnLayout {
                id: entry
                required property int index
                Layout.fillWidth: true
                spacing: 4
                NavItem {
                    objectName: "navItem" + entry.index
                    Layout.fillWidth: true
                    icon: sidebar.sections[entry.index].icon
                    label: sidebar.sections[entry.index].label
                    badgeText: sidebar.sections[entry.index].badge
                    badgeColor: "#DC2626"
                    selected: sidebar.selectedIndex === entry.index
                    onTapped: sidebar.selected(entry.index)
                }
                Rectangle {
                    visible: entry.index === 5
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    height: 1
                    color: OrbitTheme.border
                }
            }
        }

        Item { Layout.fillHeight: true }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: shield.implicitHeight + 24
            radius: 14
            color: OrbitTheme.cardFill
            border.color: OrbitTheme.border
            RowLayout {
                id: shield
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                IconText { icon: "shield"; size: 22; color: OrbitTheme.brandGreen }
                ColumnLayout {
                    spacing: 1
                    Text {
                        text: "Orbit Shield Active"
                        color: OrbitTheme.textPrimary
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.Bold
                    }
                    Text {
                        text: "Streaming Seguro & Veloz"
                        color: OrbitTheme.textMuted
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
}
