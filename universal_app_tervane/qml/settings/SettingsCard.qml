import QtQuick
import Tervane.Controls

// A card whose top and bottom corners are rounded independently: the first row of a list is
// rounded at the top, the last at the bottom, a single row all round. The rounded rectangle
// reaches past the square end and is clipped there, so nothing is painted twice.
Item {
    id: root

    property bool roundTop: false
    property bool roundBottom: false
    property real radius: Theme.radius.r14
    property color color: Theme.background.card

    clip: true

    Rectangle {
        readonly property real topOverhang: root.roundTop ? 0 : root.radius
        readonly property real bottomOverhang: root.roundBottom ? 0 : root.radius

        y: -topOverhang
        width: root.width
        height: root.height + topOverhang + bottomOverhang
        radius: root.roundTop || root.roundBottom ? root.radius : 0
        color: root.color
    }
}
