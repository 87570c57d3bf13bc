import QtQuick
import Tervane.Controls

// One message of a conversation: support's on the left, the user's on the right, at most 320
// wide, with the time as the server wrote it underneath. Texts come from outside and are shown as
// plain text.
Item {
    id: root

    required property var message

    // Support wrote the messages that name a manager; all others are the user's.
    readonly property bool fromSupport: root.message.hasManager
    readonly property real maxBubbleWidth: Math.min(320, root.width - 21)

    objectName: "messageBubble"
    implicitHeight: column.implicitHeight

    // The text's width on one line, apart from the wrapped copy shown, so the bubble can hug
    // short messages without a layout loop.
    StyledText {
        id: measure

        visible: false
        text: root.message.text
        textFormat: Text.PlainText
        textStyle: Theme.text.text14Regular
    }

    Column {
        id: column

        anchors.left: root.fromSupport ? parent.left : undefined
        anchors.right: root.fromSupport ? undefined : parent.right
        width: bubble.width
        spacing: Theme.spacing.s4

        Rectangle {
            id: bubble

            objectName: "messageBubbleBox"
            width: Math.min(root.maxBubbleWidth, measure.implicitWidth + 28)
            height: body.height + 20
            radius: Theme.radius.r10
            color: root.fromSupport ? Theme.chat.supportBubble
                                    : Theme.chat.ownBubble

            // The square corner at the bottom, on the writer's side.
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: root.fromSupport ? parent.left : undefined
                anchors.right: root.fromSupport ? undefined : parent.right
                width: 10
                height: 10
                color: parent.color
            }

            StyledText {
                id: body

                objectName: "messageText"
                x: 14
                y: 10
                width: bubble.width - 28
                text: root.message.text
                textFormat: Text.PlainText
                textStyle: Theme.text.text14Regular
                wrapMode: Text.Wrap
            }
        }

        StyledText {
            objectName: "messageCreated"
            anchors.left: root.fromSupport ? parent.left : undefined
            anchors.right: root.fromSupport ? undefined : parent.right
            text: root.message.created
            textFormat: Text.PlainText
            textStyle: Theme.text.text11Regular
            color: Theme.foreground.muted
        }
    }
}
