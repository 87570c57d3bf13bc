import QtQuick
import Tervane.Controls

// One named text style: family, size, weight and line height (a multiple of the size). Every
// style is white; a place of use changes its colour on the text, not here.
QtObject {
    id: root

    property string family
    property int size: 14
    property int weight: 400
    property real height: 1.0
    property color color: ThemePalette.white

    // The line box in pixels, as the multiple gives it.
    readonly property real lineHeightPx: root.size * root.height
}
