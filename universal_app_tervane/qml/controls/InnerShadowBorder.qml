import QtQuick
import Tervane.Controls

// A soft shadow inside the edge of its parent, stronger on the side away from `offset`. It
// covers the parent and takes no taps. `shadows` paints several such shadows in order on one
// picture: the same as one border per shadow, holding one image instead of one per shadow.
InnerShadows {
    id: root

    property color color: Theme.effect.rimHighlight
    property real blur: 4
    property point offset: Qt.point(0, 4)
    property real spread: 0
    // Each { color, blur, offset, spread } (blur, offset and spread may be left out); when set,
    // the single shadow above is not painted.
    property var shadows: null

    anchors.fill: parent
    enabled: false
    casterColor: Theme.effect.shadowCaster
    layers: root.shadows ?? [{ color: root.color, blur: root.blur, offset: root.offset, spread: root.spread }]
}
