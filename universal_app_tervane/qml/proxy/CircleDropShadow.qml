import QtQuick
import Tervane.Controls

// A blurred shadow cast by a circle the size of its parent, painted as a canvas paints a shadow
// so every renderer shows it alike. It lies under the circle and takes no taps.
RoundedShadow {
    id: root

    readonly property real _margin: root.blur * 2 + Math.max(Math.abs(root.offset.x), Math.abs(root.offset.y))

    x: -root._margin
    y: -root._margin
    width: parent.width + 2 * root._margin
    height: parent.height + 2 * root._margin
    enabled: false
    inset: root._margin
    radius: parent.width / 2
    blur: 20
    offset: Qt.point(0, -10.67)
    color: Theme.connectButton.dropShadow
    casterColor: Theme.effect.shadowCaster
}
