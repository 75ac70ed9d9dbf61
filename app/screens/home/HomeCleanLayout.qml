pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The narrow home: welcome, three ways in, favourites and a word on where the content comes from.
Flickable {
    id: page
    objectName: "homeCleanLayout"

    required property HomeScreenState homeState

    signal navigateRequested(int index)
    signal addPlaylistRequested()
    signal profileRequested()

    contentHeight: column.implicitHeight + 120  // room for the shell's floating bar
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    component IconButton: Rectangle {
        id: button
        property string icon: ""
        property string tip: ""
        signal tapped()
        implicitWidth: 40
        implicitHeight: 40
        radius: 20
        color: buttonHover.hovered ? OrbitTheme.brandGreenAlpha(0x33) : "transparent"
        IconText { anchors.centerIn: parent; icon: button.icon; size: 22; color: "white" }
        HoverHandler { id: buttonHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: button.tapped() }
        ToolTip.visible: tip !== "" && buttonHover.hovered
        ToolTip.text: tip
    }

    component ExploreCard: Rectangle {
        id: explore
        property string icon: ""
        property string label: ""
        signal tapped()
        implicitHeight: 104
        radius: 20
        gradient: Gradient {
            GradientStop { position: 0; color: "#0F2A1F" }
            GradientStop { position: 1; color: "#07110D" }
        }
        border.color: OrbitTheme.brandGreenAlpha(0x33)
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 8
            IconText { Layout.alignment: Qt.AlignHCenter; icon: explore.icon; size: 30; color: OrbitTheme.brandGreen }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: explore.label
                color: "white"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
        TapHandler { onTapped: explore.tapped() }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: page.width - 32
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                textFormat: Text.RichText
                text: "<span style='color:white'>Orbit</span><span style='color:" + OrbitTheme.brandGreen + "'>Player</span>"
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 22
                font.weight: Font.Black
            }
            Rectangle {
                objectName: "accountChip"
                visible: page.homeState.isAccount
                Layout.maximumWidth: 130
                implicitWidth: chipRow.implicitWidth + 18
                implicitHeight: 28
                radius: 14
                color: "#0C1A14"
                border.color: OrbitTheme.brandGreenAlpha(0x40)
                clip: true
                RowLayout {
                    id: chipRow
                    anchors.fill: parent
                    anchors.leftMargin: 9
                    anchors.rightMargin: 9
                    spacing: 6
                    Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: OrbitTheme.brandGreen }
                    Text {
                        Layout.fillWidth: true
                        text: page.homeState.accountName
                        elide: Text.ElideRight
                        color: "white"
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 11
                        font.weight: Font.Bold
                    }
                }
                TapHandler { onTapped: page.addPlaylistRequested() }
            }
            Item { Layout.fillWidth: true }
            IconButton { icon: "refresh"; tip: "Sincronizar"; onTapped: page.homeState.reloadRequested() }
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: OrbitTheme.brandGreen
                IconText { anchors.centerIn: parent; icon: "person"; size: 20; color: "#03140D" }
                TapHandler { onTapped: page.profileRequested() }
            }
            IconButton { icon: "settings"; tip: "Configurações"; onTapped: page.navigateRequested(5) }
        }

        Rectangle {
            objectName: "welcomeCard"
            Layout.fillWidth: true
            implicitHeight: welcomeColumn.implicitHeight + 40
            radius: 22
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#123828" }
                GradientStop { position: 1; color: "#0A1511" }
            }
            border.color: OrbitTheme.brandGreenAlpha(0x40)
            ColumnLayout {
                id: welcomeColumn
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 20 }
                spacing: 6
                Text {
                    objectName: "welcomeText"
                    Layout.fillWidth: true
                    text: "Bem-vindo de volta, "
                          + (page.homeState.profileName.trim() === "" ? "Perfil 1" : page.homeState.profileName)
                    wrapMode: Text.Wrap
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                Text {
                    text: "Continue de onde parou."
                    color: OrbitTheme.textMuted
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 14
                }
            }
        }

        Text {
            text: "Explorar"
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ExploreCard { Layout.fillWidth: true; Layout.preferredWidth: 1; icon: "live_tv"; label: "Ao Vivo"; onTapped: page.navigateRequested(1) }
            ExploreCard { Layout.fillWidth: true; Layout.preferredWidth: 1; icon: "movie"; label: "Filmes"; onTapped: page.navigateRequested(2) }
            ExploreCard { Layout.fillWidth: true; Layout.preferredWidth: 1; icon: "video_library"; label: "Séries"; onTapped: page.navigateRequested(3) }
        }

        Rectangle {
            objectName: "favoritesRow"
            Layout.fillWidth: true
            implicitHeight: 64
            radius: 18
            color: "#0A1511"
            border.color: OrbitTheme.brandGreenAlpha(0x33)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 18
                anchors.rightMargin: 14
                spacing: 12
                IconText { icon: "favorite"; size: 22; color: OrbitTheme.error }
                Text {
                    Layout.fillWidth: true
                    text: "Favoritos"
                    color: "white"
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                IconText { icon: "chevron_right"; size: 22; color: OrbitTheme.textMuted }
            }
            TapHandler { onTapped: page.navigateRequested(4) }
        }

        Text {
            Layout.fillWidth: true
            text: "O OrbitPlayer não fornece canais ou mídia. Você assiste ao conteúdo da lista do seu próprio provedor."
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: OrbitTheme.textDim
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 12
        }
    }
}
