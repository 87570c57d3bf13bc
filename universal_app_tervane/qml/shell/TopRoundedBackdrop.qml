import QtQuick

// A backdrop whose top two corners are rounded by `radius` and whose bottom corners are square.
// The toolkit rounds all four corners of a rectangle alike, so the rounded rectangle reaches one
// radius below this item and the part below is clipped away (one layer: no doubled shade where
// a square patch would overlap a translucent colour).
Item {
    id: root

    property color color: "transparent"
    property real radius: 0

    clip: root.radius > 0

    Rectangle {
        objectName: "backdropFill"
        width: root.width
        height: root.height + root.radius
        radius: root.radius
        color: root.color
    }
}
