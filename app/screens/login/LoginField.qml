import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// A form field with its label above and its hint inside; a password field shows "•" and an eye
// button. An extra item (a check button) can stand at the end of the field.
ColumnLayout {
    id: field

    property string label: ""
    property alias hint: input.placeholderText
    property alias text: input.text
    property bool password: false
    property bool revealed: false
    property alias maximumLength: input.maximumLength
    property alias inputMethodHints: input.inputMethodHints
    property alias fieldObjectName: input.objectName
    // Shown at the end of the field, before the eye.
    property alias trailing: trailingLoader.sourceComponent

    signal edited(string text)

    spacing: 6

    Text {
        text: field.label
        color: OrbitTheme.textBody
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    TextField {
        id: input
        Layout.fillWidth: true
        implicitHeight: 48
        leftPadding: 14
        rightPadding: trailingRow.implicitWidth + 14
        echoMode: field.password && !field.revealed ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        color: "white"
        placeholderTextColor: "#6B7280"
        selectByMouse: true
        font.family: OrbitTheme.fontFamily
        font.pixelSize: 15
        onTextEdited: field.edited(text)
        background: Rectangle {
            radius: 12
            color: "#0A1813"
            border.color: input.activeFocus ? OrbitTheme.brandGreen : "#1B3A2E"
        }
        Row {
            id: trailingRow
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            Loader { id: trailingLoader; anchors.verticalCenter: parent.verticalCenter }
            IconText {
                objectName: "passwordEye"
                visible: field.password
                width: 32
                height: 32
                icon: field.revealed ? "visibility_off" : "visibility"
                size: 20
                color: "#9CA3AF"
                TapHandler { onTapped: field.revealed = !field.revealed }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
