import QtQuick
import Tervane.Controls

// The label above a field of the new-ticket form.
StyledText {
    id: root

    objectName: "createTicketLabel"
    textStyle: Theme.text.text14Medium
    color: Theme.foreground.secondary
    bottomPadding: Theme.spacing.s8
    wrapMode: Text.Wrap
}
