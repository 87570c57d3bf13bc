import QtQuick

// The dark card that lists and details are built of. Top and bottom corners are rounded (14)
// or square on their own, so stacked containers read as one card.
Item {
    id: root

    property bool roundTop: false
    property bool roundBottom: false
    property real padding: 0
    property real leftPadding: root.padding
    property real rightPadding: root.padding
    property real topPadding: root.padding
    property real bottomPadding: root.padding
    default property alias content: contentBox.data

    implicitWidth: contentBox.childrenRect.width + root.leftPadding + root.rightPadding
    implicitHeight: contentBox.childrenRect.height + root.topPadding + root.bottomPadding

    // Corners are squared by covering the rounded ones, which every renderer draws.
    Rectangle {
        anchors.fill: parent
        radius: root.roundTop || root.roundBottom ? Theme.radius.r14 : 0
        color: Theme.background.card
    }
    Rectangle {
        objectName: "squareTop"
        visible: !root.roundTop && root.roundBottom
        width: parent.width
        height: Math.min(14, parent.height / 2)
        color: Theme.background.card
    }
    Rectangle {
        objectName: "squareBottom"
        visible: !root.roundBottom && root.roundTop
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(14, parent.height / 2)
        color: Theme.background.card
    }

    Item {
        id: contentBox

        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
    }
}
