import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import OrbitPlayer

// The search field of the library and live screens' left columns.
Rectangle {
    id: pill

    property alias text: field.text
    property alias placeholder: field.placeholderText
    readonly property bool hovered: hover.hovered

    signal edited(string text)
    signal cleared()

    implicitHeight: 44
    implicitWidth: 220
    radius: 14
    color: "#081611"
    border.width: field.activeFocus ? 1.5 : 1
    border.color: field.activeFocus ? OrbitTheme.brandGreen : hovered ? OrbitTheme.brandGreenAlpha(0x80) : "#143529"
    Behavior on border.color { ColorAnimation { duration: 140 } }

    HoverHandler { id: hover }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 8
        IconText { icon: "search"; size: 20; color: OrbitTheme.textMuted }
        TextField {
            id: field
            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: "Pesquisar"
            placeholderTextColor: OrbitTheme.textDim
            color: OrbitTheme.textPrimary
            font.family: OrbitTheme.fontFamily
            font.pixelSize: 14
            background: null
            onTextEdited: pill.edited(text)
        }
        IconText {
            objectName: "searchClear"
            visible: field.text !== ""
            icon: "close"
            size: 18
            color: OrbitTheme.textMuted
            TapHandler { onTapped: pill.cleared() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
