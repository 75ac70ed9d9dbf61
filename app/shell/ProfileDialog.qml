pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import OrbitPlayer

// "Quem está assistindo?": the stored profiles as avatars; the active one in the brand green.
Popup {
    id: dialog
    objectName: "profileDialog"

    property ProfileDialogState picker: ProfileDialogState {}

    signal profileChanged()

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 32 : 440)
    padding: 28
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    T.Overlay.modal: Rectangle { color: "#B3000000" }
    Component.onCompleted: picker.promptContext = dialog.parent

    Connections {
        target: dialog.picker
        function onCloseRequested() { dialog.close() }
        function onProfileChanged() { dialog.profileChanged() }
    }

    background: Rectangle {
        color: OrbitTheme.cardFill
        radius: 24
        border.color: OrbitTheme.border
        border.width: 1.2
    }

    contentItem: ColumnLayout {
        spacing: 24

        Text {
            objectName: "profileDialogTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Quem está assistindo?"
            color: "white"
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 22
            font.weight: Font.Bold
        }

        Row {
            objectName: "profileRow"
            Layout.alignment: Qt.AlignHCenter
            spacing: 20
            Repeater {
                model: dialog.picker.profiles
                delegate: Column {
                    id: avatar
                    required property var modelData
                    objectName: "profile_" + modelData.id
                    spacing: 10
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 84
                        height: 84
                        radius: 42
                        color: avatar.modelData.active ? OrbitTheme.brandGreen : "#13241D"
                        border.color: avatarHover.hovered ? OrbitTheme.brandGreen : OrbitTheme.brandGreenAlpha(0x40)
                        border.width: avatarHover.hovered ? 2 : 1
                        Behavior on border.color { ColorAnimation { duration: 140 } }
                        IconText {
                            anchors.centerIn: parent
                            icon: avatar.modelData.isKids ? "child_care" : "person"
                            size: 40
                            color: avatar.modelData.active ? "#03140D" : "white"
                        }
                        HoverHandler { id: avatarHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: dialog.picker.choose(avatar.modelData.id) }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: avatar.modelData.name
                        color: avatar.modelData.active ? OrbitTheme.brandGreen : "white"
                        font.family: OrbitTheme.fontFamily
                        font.pixelSize: 15
                        font.weight: avatar.modelData.active ? Font.Bold : Font.Medium
                    }
                }
            }
        }
    }
}
