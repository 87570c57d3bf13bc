import QtQuick
import Tervane.Controls

// The confirmation of a sent ticket: a card at the right edge of the window, over the ticket
// workspace, with the store's title and explanation. It has no buttons; a tap outside closes it.
Item {
    id: root

    property string title
    property string body

    // Read by the overlay layer: this dialog stands at the right edge instead of the centre.
    readonly property bool alignsRight: true

    objectName: "ticketSentDialog"
    implicitWidth: 382
    implicitHeight: column.implicitHeight + 40

    Rectangle {
        objectName: "ticketSentCard"
        anchors.fill: parent
        radius: Theme.radius.r14
        color: Theme.background.card
    }

    Column {
        id: column

        x: 20
        y: 20
        width: parent.width - 40
        spacing: Theme.spacing.s10

        StyledText {
            objectName: "ticketSentTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            textStyle: Theme.text.text16Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        StyledText {
            objectName: "ticketSentBody"
            width: parent.width
            text: root.body
            textFormat: Text.PlainText
            textStyle: Theme.text.text14Regular
            color: Theme.foreground.secondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
