import QtQuick
import Tervane.Controls

// A section heading of the billing pages.
StyledText {
    id: root

    objectName: "billingHeading"
    wrapMode: Text.Wrap
    textStyle: Theme.text.text18Bold
    color: Theme.foreground.primary
}
