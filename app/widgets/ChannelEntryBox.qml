import QtQuick
import QtQuick.Layouts
import OrbitPlayer

// The typed channel number at the top right while it is being entered, with the channel it finds.
Rectangle {
    id: box
    objectName: "keypadBox"

    property bool active: false
    property string buffer: ""
    property string candidateName: ""

    visible: active && buffer !== ""
    width: keypadColumn.implicitWidth + 40
    height: keypadColumn.implicitHeight + 32
    radius: 18
    color: "#E6050B08"
    border.color: OrbitTheme.brandGreenAlpha(0x80)
    border.width: 1.5

    ColumnLayout {
        id: keypadColumn
        anchors.centerIn: parent
        spacing: 6
        RowLayout {
            spacing: 8
            IconText { icon: "tv"; size: 18; color: OrbitTheme.brandGreen }
            Text {
                text: "SINTONIZANDO CANAL"
                color: OrbitTheme.textSecondary
                font.family: OrbitTheme.fontFamily
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1.2
            }
        }
        Text {
            objectName: "keypadDigits"
            text: box.buffer
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 48
            font.weight: Font.Black
        }
        Text {
            objectName: "keypadCandidate"
            Layout.maximumWidth: 240
            elide: Text.ElideRight
            maximumLineCount: 1
            text: box.candidateName !== "" ? box.candidateName : "Aguardando dígitos..."
            color: box.candidateName !== "" ? OrbitTheme.brandGreenLight : OrbitTheme.textMuted
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
        }
    }
}
