import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The names of a payment system's methods, opened from the info icon of its row on the desktop.
ActionMenuBottomSheet {
    id: root

    property string text
    property NavigationService navigation: null

    objectName: "paymentDescriptionSheet"
    cancelText: L10n.tr2("Отменить", "Cancel")
    onCancelled: {
        if (root.navigation)
            root.navigation.pop()
    }
    header: Component {
        GreyContainer {
            roundTop: true
            roundBottom: true
            padding: Theme.spacing.s20
            implicitHeight: description.implicitHeight + 40

            StyledText {
                id: description

                objectName: "paymentDescriptionText"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.text
                textStyle: Theme.text.text14Regular
                color: Theme.foreground.muted
            }
        }
    }
}
