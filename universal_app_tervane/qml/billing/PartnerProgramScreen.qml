import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/partner_program": the partner balance and income, the referral links and the partner coupons,
// each copied by its icon; the first coupon is created from an empty row.
Item {
    id: root

    required property PartnerProgramStore store
    // The partner balance; none shows zero.
    required property BalanceStore balanceStore
    property NavigationService navigation: null

    objectName: "partnerProgramScreen"

    AdaptiveScreen {
        anchors.fill: parent
        desktop: Component {
            PartnerProgramContent {
                store: root.store
                balanceStore: root.balanceStore
            }
        }
        phone: Component {
            Item {
                objectName: "partnerProgramPhone"

                CustomAppBar {
                    id: appBar

                    width: parent.width
                    title: L10n.tr2("Ваш общий доход", "Your total income")
                    leadingIcon: "assets/icons/arrowleft.svg"
                    leadingText: L10n.tr2("Назад", "Back")
                    onLeadingTapped: {
                        if (root.navigation)
                            root.navigation.pop()
                    }
                }
                PartnerProgramContent {
                    anchors.top: appBar.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    store: root.store
                    balanceStore: root.balanceStore
                }
            }
        }
    }
}
