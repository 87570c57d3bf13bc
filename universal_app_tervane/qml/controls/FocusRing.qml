import QtQuick

// The keyboard focus mark drawn around a control while it has the active focus: a 2-pixel line
// in the accent colour, or in white on a control that is itself accent coloured, 3 pixels
// outside the control's edge (`inset` moves it: 0 draws it just inside, for rows in a clipped list).
Rectangle {
    id: root

    required property Item target
    property real targetRadius: 0
    property real inset: -3
    property bool onAccent: false

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: root.inset
    visible: root.target.activeFocus
    color: "transparent"
    radius: root.targetRadius > 0 ? root.targetRadius - root.inset : 0
    border.width: 2
    border.color: root.onAccent ? Theme.foreground.primary : Theme.foreground.accent

    // A control reached by the keyboard below or above the visible part of a scrolling view is
    // scrolled into sight.
    onVisibleChanged: {
        if (root.visible)
            KeyboardFocus.reveal(root.target)
    }
}
