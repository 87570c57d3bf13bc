import QtQuick
import Tervane.Controls
import Tervane.Shell

// The frosted panel that holds desktop pages and the phone frame: a rounded rectangle of white at
// 6 % over what lies behind, blurred (sigma 4). The picture behind is the `glassBackdrop` that
// the nearest enclosing frame offers (the scaffold's background); without one only the fill shows.
Item {
    id: root

    property real topRadius: 14
    property real bottomRadius: 14
    default property alias content: slot.data

    objectName: "glassPanel"

    BackdropBlur {
        objectName: "glassBlur"
        anchors.fill: parent
        sigma: 4
        topRadius: root.topRadius
        bottomRadius: root.bottomRadius
    }

    // Each half is cut from a rounded rectangle of its own radius, so that every pixel of the
    // panel is filled exactly once (an overlap would show as a brighter band).
    Item {
        id: topHalf

        objectName: "glassTopHalf"
        width: parent.width
        height: Math.round(parent.height / 2)
        clip: true

        Rectangle {
            width: root.width
            height: root.height
            radius: root.topRadius
            color: Theme.glass.fill
        }
    }
    Item {
        objectName: "glassBottomHalf"
        y: topHalf.height
        width: parent.width
        height: parent.height - topHalf.height
        clip: true

        Rectangle {
            y: -topHalf.height
            width: root.width
            height: root.height
            radius: root.bottomRadius
            color: Theme.glass.fill
        }
    }

    Item {
        id: slot

        anchors.fill: parent
    }
}
