pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// The narrow layout's floating bar: four sections and the global search.
Rectangle {
    id: bar
    objectName: "shellBottomBar"

    property int currentIndex: 0
    signal sectionChosen(int index)
    signal searchChosen()

    readonly property var items: [
        { icon: "home", label: "Início" },
        { icon: "tv", label: "Ao Vivo" },
        { icon: "movie", label: "Filmes" },
        { icon: "layers", label: "Séries" },
        { icon: "search", label: "Buscar" }
    ]

    height: 64
    radius: 22
    color: "#F20B1B15"
    border.color: OrbitTheme.border

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 4
        Repeater {
            model: bar.items.length
            delegate: Item {
                id: entry
                required property int index
                readonly property bool selected: index < 4 && bar.currentIndex === index
                objectName: "bottomItem" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 2
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 44
                        implicitHeight: 26
                        radius: 13
                        color: entry.selected ? OrbitTheme.brandGreenAlpha(0x26) : "transparent"
                        IconText {
                            anchors.centerIn: parent
                            icon: bar.items[entry.index].icon
                            size: 22
                            color: entry.selected ? OrbitTheme.brandGreen : OrbitTheme.textMuted
                        }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: bar.items[entry.index].label
                        color: entry.selected ? OrbitTheme.brandGreen : OrbitTheme.textMuted
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 11
                        font.weight: entry.selected ? Font.Bold : Font.Medium
                    }
                }
                TapHandler {
                    onTapped: entry.index < 4 ? bar.sectionChosen(entry.index) : bar.searchChosen()
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
