import QtQuick

// The frosted panel that holds desktop pages and the phone frame: a rounded rectangle of white at
// 6 % over what lies behind. (The blur of the background is decoration and is left out where the
// renderer cannot draw it.)
Item {
    id: root

    property real topRadius: 14
    property real bottomRadius: 14
    default property alias content: slot.data

    objectName: "glassPanel"

    Rectangle {
        id: fill

        anchors.fill: parent
        radius: Math.max(root.topRadius, root.bottomRadius)
        color: Qt.rgba(1, 1, 1, 0.06)
    }
    // Square corners where one end's radius is smaller.
    Rectangle {
        visible: root.bottomRadius < root.topRadius
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.topRadius
        color: Qt.rgba(1, 1, 1, 0.06)
    }
    Rectangle {
        visible: root.topRadius < root.bottomRadius
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: root.bottomRadius
        color: Qt.rgba(1, 1, 1, 0.06)
    }

    Item {
        id: slot

        anchors.fill: parent
    }
}
