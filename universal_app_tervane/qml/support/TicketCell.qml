import QtQuick
import Tervane.Controls
import Tervane.Support

// One row of the ticket list: the subject in at most two lines and, at the right, the state dot,
// or for the selected ticket a cross that tells a tap closes its conversation. The first and last
// rows round their outer corners, so the list reads as one block.
CustomInkWell {
    id: root

    required property var ticket
    property bool isFirst: false
    property bool isLast: false
    property bool isSelected: false

    readonly property real cornerRadius: 8

    objectName: "ticketCell"
    implicitHeight: Math.max(subject.implicitHeight, 18) + 32
    Accessible.role: Accessible.Button
    Accessible.name: root.ticket.name
    Accessible.onPressAction: root.tapped()

    Rectangle {
        id: card

        objectName: "ticketCellCard"
        anchors.fill: parent
        radius: (root.isFirst || root.isLast) ? root.cornerRadius : 0
        color: Theme.background.card
        opacity: root.isSelected ? 0.4 : 1

        // Square the corners of the end that is not rounded.
        Rectangle {
            visible: card.radius > 0 && !root.isFirst
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: root.cornerRadius
            color: parent.color
        }
        Rectangle {
            visible: card.radius > 0 && !root.isLast
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: root.cornerRadius
            color: parent.color
        }
    }

    // Subjects come from outside: shown as plain text, never as markup.
    StyledText {
        id: subject

        objectName: "ticketSubject"
        anchors.left: parent.left
        anchors.right: marker.left
        anchors.leftMargin: Theme.spacing.s16
        anchors.rightMargin: Theme.spacing.s12
        anchors.verticalCenter: parent.verticalCenter
        text: root.ticket.name
        textFormat: Text.PlainText
        textStyle: Theme.text.text14Medium
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Item {
        id: marker

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s16
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18

        SvgIcon {
            objectName: "ticketCloseIcon"
            anchors.centerIn: parent
            visible: root.isSelected
            path: "assets/icons/close_ticket.svg"
            size: 16
            color: Theme.icon.accent
        }

        Rectangle {
            objectName: "ticketStateDot"
            anchors.centerIn: parent
            visible: !root.isSelected
            width: 10
            height: 10
            radius: Theme.radius.r5
            color: SupportFormat.stateColor(root.ticket.state)
        }
    }
}
