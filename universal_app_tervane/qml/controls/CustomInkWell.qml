import QtQuick

// A tap area without splash or highlight. On the desktop the pointer is the hand while there is
// an action. Children are placed inside it; it takes their size unless given one.
//
// It is a stop of the keyboard walk while it has an action: Space, Enter and Return tap it and a
// focus ring shows around it. A control that takes the focus itself (a button, a checkbox) sets
// `takesFocus` to false on its tap area.
MouseArea {
    id: root

    // False when the owner gave no action: no hand cursor, taps do nothing.
    property bool hasAction: true
    property bool takesFocus: true
    property real radius: 0
    // Where the focus ring is drawn; 0 keeps it inside a row that fills a clipped list.
    property real focusRingInset: -3

    signal tapped()

    function _activate(event: KeyEvent): void {
        // A key that a field inside the tap area let through is not a tap.
        if (!root.activeFocus) {
            event.accepted = false
            return
        }
        event.accepted = true
        if (event.isAutoRepeat)
            return
        if (root.hasAction)
            root.tapped()
    }

    implicitWidth: root.childrenRect.width
    implicitHeight: root.childrenRect.height
    hoverEnabled: FormFactor.isDesktop
    cursorShape: FormFactor.isDesktop && root.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
    // A disabled control (or one under an open overlay) is no stop of the walk.
    activeFocusOnTab: root.hasAction && root.takesFocus && root.enabled
    Keys.onSpacePressed: (event) => root._activate(event)
    Keys.onReturnPressed: (event) => root._activate(event)
    Keys.onEnterPressed: (event) => root._activate(event)
    onClicked: {
        if (root.hasAction)
            root.tapped()
    }

    FocusRing {
        target: root
        targetRadius: root.radius
        inset: root.focusRingInset
    }
}
