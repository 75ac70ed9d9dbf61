import QtQuick
import OrbitPlayer

// A Material icon by its name.
Text {
    property alias icon: root.text
    property int size: 24
    id: root
    font.family: OrbitTheme.iconFontFamily
    font.pixelSize: size
    color: OrbitTheme.textPrimary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
