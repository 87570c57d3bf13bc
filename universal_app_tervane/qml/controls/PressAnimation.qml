import QtQuick

// Shrinks its content to 95 % while `pressed` (100 ms, ease in and out) and brings it back on
// release. It only animates: the tap itself belongs to the content's own tap area.
Item {
    id: root

    property bool pressed: false
    property bool active: true

    implicitWidth: root.childrenRect.width
    implicitHeight: root.childrenRect.height
    scale: root.active && root.pressed ? 0.95 : 1.0

    Behavior on scale {
        NumberAnimation {
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }
}
