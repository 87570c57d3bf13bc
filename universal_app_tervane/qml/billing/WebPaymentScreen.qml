import QtQuick
import Tervane.Controls
import Tervane.Shell

// ".../web_payment": payments open in the external browser, so nothing leads here; a page that
// is reached anyway offers the way back.
Rectangle {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    // The payment URL the route was given.
    readonly property string url: root.routeEntry.extra ? String(root.routeEntry.extra) : ""
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "webPaymentScreen"
    color: Theme.background.page

    CustomAppBar {
        width: parent.width
        title: L10n.tr2("Оплата", "Payment")
        leadingIcon: "assets/icons/arrowleft.svg"
        leadingText: L10n.tr2("Назад", "Back")
        onLeadingTapped: {
            if (root.navigation)
                root.navigation.pop()
        }
    }
}
