import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/balance" and "/operations": on the desktop the operations alone (the balance card is in the
// side panel); on phones a page with the balance card, "Top up" and the operations.
Item {
    id: root

    required property BalanceStore store
    required property NavigationService navigation
    // The location of this page, where "Top up" nests the payment page.
    property string location: Paths.balance

    function topUp(): void {
        root.navigation.pushNested(root.location, Paths.payment, Paths.subscriptions)
    }

    objectName: "balanceScreen"

    AdaptiveScreen {
        anchors.fill: parent
        desktop: Component {
            OperationsSection {
                objectName: "operationsDesktopContent"
                store: root.store
                showTitle: false
            }
        }
        phone: Component {
            Rectangle {
                objectName: "balanceMobileScreen"
                color: Theme.background.page

                CustomAppBar {
                    id: appBar

                    width: parent.width
                    title: L10n.tr2("Ваш баланс", "Your balance")
                    leadingIcon: "assets/icons/arrowleft.svg"
                    leadingText: L10n.tr2("Назад", "Back")
                    onLeadingTapped: root.navigation.pop()
                }

                BalanceWidget {
                    id: card

                    anchors.top: appBar.bottom
                    anchors.topMargin: Theme.spacing.s14
                    x: 20
                    width: parent.width - 40
                    store: root.store
                    showTopUp: true
                    onTopUpTapped: root.topUp()
                }

                OperationsSection {
                    anchors.top: card.bottom
                    anchors.topMargin: Theme.spacing.s24
                    anchors.bottom: parent.bottom
                    x: 20
                    width: parent.width - 40
                    store: root.store
                    showTitle: true
                }
            }
        }
    }
}
