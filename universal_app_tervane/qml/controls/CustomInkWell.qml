import QtQuick

// A tap area without splash or highlight. On the desktop the pointer is the hand while there is
// an action. Children are placed inside it; it takes their size unless given one.
MouseArea {
    id: root

    // False when the owner gave no action: no hand cursor, taps do nothing.
    property bool hasAction: true
    property real radius: 0

    signal tapped()

    implicitWidth: root.childrenRect.width
    implicitHeight: root.childrenRect.height
    hoverEnabled: FormFactor.isDesktop
    cursorShape: FormFactor.isDesktop && root.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
    onClicked: {
        if (root.hasAction)
            root.tapped()
    }
}
