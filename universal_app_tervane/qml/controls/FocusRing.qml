import QtQuick

// The keyboard focus mark drawn around a control while it has the active focus: a 2-pixel line
// in the accent colour, or in white on a control that is itself accent coloured, 3 pixels
// outside the control's edge (`inset` moves it: 0 draws it just inside, for rows in a clipped list).
//
// The mark itself is an empty point at the control's corner with the frame drawn from there, so
// that it adds nothing to the `childrenRect` by which some controls take their size.
Item {
    id: root

    required property Item target
    property real targetRadius: 0
    property real inset: -3
    property bool overAccent: false
    readonly property alias border: frame.border

    objectName: "focusRing"
    width: 0
    height: 0
    visible: root.target.activeFocus

    Rectangle {
        id: frame

        objectName: "focusRingFrame"
        x: root.inset
        y: root.inset
        width: root.target.width - 2 * root.inset
        height: root.target.height - 2 * root.inset
        color: "transparent"
        radius: root.targetRadius > 0 ? root.targetRadius - root.inset : 0
        border.width: 2
        border.color: root.overAccent ? Theme.foreground.primary : Theme.foreground.accent
    }

    // A control reached by the keyboard below or above the visible part of a scrolling view is
    // scrolled into sight.
    onVisibleChanged: {
        if (root.visible)
            KeyboardFocus.reveal(root.target)
    }
}
