import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// The favourites screen's channel card: logo, name, "Programação ao Vivo" and the star.
FocusScope {
    id: card

    required property string channelId
    required property string name
    required property string logo
    property bool isFavorite: true
    property bool selected: false  // accepted, not drawn
    property bool highlighted: hover.hovered || activeFocus

    signal tapped()

    implicitHeight: 74
    implicitWidth: 320

    Connections {
        target: FavoriteStore
        function onToggled(id: string, isFavorite: bool) {
            if (id === card.channelId) card.isFavorite = isFavorite
        }
    }

    Glow {
        anchors.fill: box
        source: box
        visible: card.highlighted
        radius: 10
        samples: 17
        color: OrbitTheme.brandGreenAlpha(0x33)
    }

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 14
        color: card.highlighted ? "#0F2A20" : OrbitTheme.cardFill
        border.color: card.highlighted ? OrbitTheme.brandGreenAlpha(0x99) : OrbitTheme.border
        border.width: 1.2
        Behavior on color { ColorAnimation { duration: 150 } }
        Behavior on border.color { ColorAnimation { duration: 150 } }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: card.tapped() }
    Keys.onReturnPressed: card.tapped()

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        ChannelTileThumbnail { logoUrl: card.logo; size: 50 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: card.name
                elide: Text.ElideRight
                maximumLineCount: 1
                color: OrbitTheme.textPrimary
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                text: "Programação ao Vivo"
                color: OrbitTheme.textMuted
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 12
            }
        }
        ToolButton {
            objectName: "channelCardStar"
            implicitWidth: 40
            implicitHeight: 40
            ToolTip.visible: hovered
            ToolTip.text: card.isFavorite ? "Remover dos favoritos" : "Favoritar canal"
            onClicked: FavoriteStore.toggle(card.channelId)
            contentItem: IconText {
                icon: card.isFavorite ? "star" : "star_border"
                size: 22
                color: card.isFavorite ? OrbitTheme.amber : OrbitTheme.textMuted
            }
            background: null
        }
    }
}
