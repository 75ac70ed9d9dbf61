pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import OrbitPlayer

// The parental PIN: lock emblem, title and message, four dots, the error line, the keypad,
// "Cancelar" and "Confirmar". Closing it any other way than with the right PIN gives false.
Popup {
    id: dialog
    objectName: "parentalPinDialog"

    required property ParentalPinDialog pin
    readonly property int digits: pin ? pin.digitCount : 0
    readonly property bool failed: pin !== null && pin.hasError

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(380, parent ? parent.width - 24 : 380)
    padding: 24
    closePolicy: Popup.CloseOnPressOutside
    onOpened: contentItem.forceActiveFocus()
    onClosed: if (pin) pin.cancel()
    T.Overlay.modal: Rectangle { color: "#B3000000" }

    Connections {
        target: dialog.pin
        function onFinished() { dialog.close() }
        function onShakeRequested() { shake.restart() }
    }

    // 0 to 12 along an elastic-in curve; the row moves the other way in the second half.
    property real shakeValue: 0
    property real shakeProgress: 0
    ParallelAnimation {
        id: shake
        NumberAnimation { target: dialog; property: "shakeValue"; from: 0; to: 12; duration: 400; easing.type: Easing.InElastic }
        NumberAnimation { target: dialog; property: "shakeProgress"; from: 0; to: 1; duration: 400 }
    }

    background: Rectangle {
        color: OrbitTheme.cardFill
        radius: 24
        border.color: OrbitTheme.border
        border.width: 1.2
    }

    component KeypadButton: Rectangle {
        id: key
        property string label: ""
        property string iconName: ""
        property bool action: false
        readonly property bool hovered: keyHover.hovered
        signal tapped()
        Layout.preferredWidth: 82
        Layout.preferredHeight: 52
        radius: 14
        color: hovered ? OrbitTheme.brandGreenAlpha(0x26) : OrbitTheme.panel
        border.color: hovered ? OrbitTheme.brandGreen : OrbitTheme.border
        Behavior on color { ColorAnimation { duration: 120 } }
        Behavior on border.color { ColorAnimation { duration: 120 } }
        Text {
            anchors.centerIn: parent
            visible: key.iconName === ""
            text: key.label
            color: key.action ? (key.hovered ? OrbitTheme.brandGreen : OrbitTheme.textMuted) : "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: key.action ? 13 : 22
            font.weight: key.action ? Font.Medium : Font.DemiBold
        }
        IconText {
            anchors.centerIn: parent
            visible: key.iconName !== ""
            icon: key.iconName
            size: 22
            color: key.hovered ? OrbitTheme.brandGreen : "#D1D5DB"
        }
        HoverHandler { id: keyHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: key.tapped() }
    }

    contentItem: ColumnLayout {
        spacing: 14
        focus: true
        Keys.onPressed: (event) => { event.accepted = dialog.pin.handleKey(event.key) }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            radius: 32
            color: OrbitTheme.brandGreenAlpha(0x26)
            border.color: OrbitTheme.brandGreen
            IconText { anchors.centerIn: parent; icon: "lock"; size: 30; color: OrbitTheme.brandGreen }
        }
        Text {
            objectName: "pinTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.pin ? dialog.pin.title : ""
            color: OrbitTheme.textPrimary
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Text {
            objectName: "pinMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.pin ? dialog.pin.message : ""
            color: OrbitTheme.textBody
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
        }

        Row {
            id: dots
            objectName: "pinDots"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            spacing: 16
            transform: Translate {
                x: dialog.failed ? (dialog.shakeProgress > 0.5 ? -dialog.shakeValue : dialog.shakeValue) : 0
            }
            Repeater {
                model: 4
                delegate: Rectangle {
                    required property int index
                    readonly property bool filled: index < dialog.digits
                    width: 16
                    height: 16
                    radius: 8
                    color: dialog.failed ? OrbitTheme.error : filled ? OrbitTheme.brandGreen : "#1A2E26"
                    border.color: dialog.failed ? OrbitTheme.error : filled ? OrbitTheme.brandGreen : OrbitTheme.border
                    layer.enabled: filled && !dialog.failed
                    layer.effect: Glow { radius: 8; samples: 17; color: OrbitTheme.brandGreenAlpha(0x80) }
                }
            }
        }

        Text {
            objectName: "pinError"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 18
            text: dialog.pin ? dialog.pin.errorText : ""
            color: OrbitTheme.error
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }

        GridLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 290
            columns: 3
            rowSpacing: 10
            columnSpacing: 10
            Repeater {
                model: 9
                delegate: KeypadButton {
                    required property int index
                    label: String(index + 1)
                    onTapped: dialog.pin.enterDigit(index + 1)
                }
            }
            KeypadButton { objectName: "pinClear"; label: "Limpar"; action: true; onTapped: dialog.pin.clear() }
            KeypadButton { label: "0"; onTapped: dialog.pin.enterDigit(0) }
            KeypadButton { objectName: "pinErase"; iconName: "backspace"; action: true; onTapped: dialog.pin.erase() }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 12
            Button {
                objectName: "pinCancel"
                Layout.fillWidth: true
                implicitHeight: 46
                onClicked: dialog.pin.cancel()
                contentItem: Text {
                    text: "Cancelar"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: OrbitTheme.textPrimary
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                background: Rectangle { radius: 14; color: "transparent"; border.color: OrbitTheme.border; border.width: 1.2 }
            }
            Button {
                objectName: "pinConfirm"
                Layout.fillWidth: true
                implicitHeight: 46
                enabled: dialog.digits === 4
                onClicked: dialog.pin.confirm()
                contentItem: Text {
                    text: "Confirmar"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: parent.enabled ? "black" : OrbitTheme.textDim
                    font.family: OrbitTheme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                background: Rectangle { radius: 14; color: parent.enabled ? OrbitTheme.brandGreen : OrbitTheme.panel }
            }
        }
    }
}
