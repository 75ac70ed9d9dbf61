pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// What the picture area shows without an open picture: the loading view, or the error view
// with "Tentar Novamente" and "Voltar".
Item {
    id: views

    required property PlayerScreenState playerState

    Column {
        objectName: "loadingView"
        anchors.centerIn: parent
        visible: !views.playerState.hasError
        spacing: 14

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 50
            height: 50
            running: parent.visible
            palette.dark: views.playerState.isReconnecting ? OrbitTheme.amber : OrbitTheme.brandGreen
        }
        Text {
            objectName: "loadingTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, views.width - 48)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: views.playerState.isReconnecting
                  ? "Reconectando transmissão (" + views.playerState.retryCount + " de 3)..."
                  : "Carregando " + views.playerState.currentTitle + "..."
            color: OrbitTheme.textPrimary
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
        }
        Text {
            objectName: "loadingDetail"
            anchors.horizontalCenter: parent.horizontalCenter
            text: views.playerState.isReconnecting ? "Ajustando buffer dinâmico para estabilizar sinal..."
                                                   : "Conectando ao fluxo de alta definição..."
            color: OrbitTheme.textSecondary
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 13
        }
    }

    Rectangle {
        objectName: "errorView"
        anchors.centerIn: parent
        visible: views.playerState.hasError
        width: Math.min(480, views.width - 32)
        height: errorColumn.implicitHeight + 48
        radius: 20
        color: OrbitTheme.cardFill
        border.color: "#66EF4444"
        border.width: 1.2

        ColumnLayout {
            id: errorColumn
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12

            IconText {
                Layout.alignment: Qt.AlignHCenter
                icon: "error_outline"
                size: 52
                color: OrbitTheme.error
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Falha na Reprodução"
                color: OrbitTheme.textPrimary
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Text {
                objectName: "errorMessage"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: views.playerState.errorMessage
                color: OrbitTheme.textBody
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 14
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                spacing: 12
                Button {
                    objectName: "retryButton"
                    text: "Tentar Novamente"
                    onClicked: views.playerState.retry()
                    contentItem: RowLayout {
                        spacing: 8
                        IconText { icon: "refresh"; size: 18; color: "black" }
                        Text { text: "Tentar Novamente"; color: "black"; font.family: OrbitTheme.fontFamily; font.pixelSize: 14; font.weight: Font.Bold }
                    }
                    background: Rectangle { radius: 12; color: OrbitTheme.brandGreen }
                }
                Button {
                    objectName: "backButton"
                    onClicked: views.playerState.close()
                    contentItem: Text { text: "Voltar"; color: OrbitTheme.textPrimary; font.family: OrbitTheme.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold }
                    background: Rectangle { radius: 12; color: "transparent"; border.color: OrbitTheme.border; border.width: 1.2 }
                }
            }
        }
    }
}
