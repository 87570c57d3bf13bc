import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The product list: one card per price group. A tap chooses the product; on phones it also opens
// the checkout over the list, on the desktop the checkout beside it follows the choice.
Item {
    id: root

    required property SubscriptionsStore store
    property BalanceStore balanceStore: null
    property NavigationService navigation: null
    // The location of the page that shows the list.
    property string location: Paths.subscriptions

    readonly property bool isPhone: FormFactor.isPhone
    // Billing's records come from a library that gives qmllint no type data.
    readonly property var groups: root.store ? ShopFormat.items(root.store.subscriptionsList) : [] // qmllint disable type
    readonly property bool isLoading: root.store ? root.store.isLoadingSub : false
    readonly property bool isError: root.store ? root.store.isSubscriptionsError : false
    // Insets [left, top, right, bottom] of the list and of the placeholders.
    readonly property var insets: root.isPhone ? [20, 8, 20, 84] : [0, 0, 10, 14]

    function choose(index: int): void {
        root.store.changeIndexSub(index)
        if (root.isPhone && root.navigation)
            root.navigation.pushNested(root.location, Paths.createOrder, Paths.subscriptions)
    }

    objectName: "subscriptionsScreen"

    CustomAppBar {
        id: appBar

        objectName: "subscriptionsAppBar"
        visible: root.isPhone
        width: parent.width
        height: root.isPhone ? implicitHeight : 0
        title: L10n.tr2("Прокси", "Proxy")
        trailing: Component {
            BalanceButton {
                balance: root.balanceStore && root.balanceStore.isBalanceLoaded ? root.balanceStore.currentBalance.balance : undefined
                onTapped: {
                    if (root.navigation)
                        root.navigation.pushNested(root.location, Paths.balance, Paths.subscriptions)
                }
            }
        }
    }

    Item {
        id: body

        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Flickable {
            objectName: "subscriptionsPlaceholders"
            anchors.fill: parent
            visible: root.isLoading
            clip: true
            contentHeight: placeholders.implicitHeight + root.insets[1] + root.insets[3]
            boundsBehavior: Flickable.StopAtBounds

            ShimmerWidgetList {
                id: placeholders

                x: root.insets[0]
                y: root.insets[1]
                width: parent.width - root.insets[0] - root.insets[2]
                count: 5
                itemHeight: 167
            }
        }

        ListView {
            id: list

            objectName: "subscriptionsList"
            anchors.fill: parent
            visible: !root.isLoading && !root.isError
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            leftMargin: root.insets[0]
            topMargin: root.insets[1]
            rightMargin: root.insets[2]
            bottomMargin: root.insets[3]
            spacing: Theme.spacing.s16
            model: root.isLoading ? 0 : root.groups.length
            ScrollBar.vertical: CustomScrollBar {
                objectName: "subscriptionsScrollBar"
                shown: !root.isPhone
                bottomPadding: Theme.spacing.s14
            }

            delegate: Item {
                id: entry

                required property int index
                readonly property bool isSelected: root.store !== null && entry.index === root.store.indexSub
                // On the desktop the chosen card stands out wider.
                readonly property real sideInset: !root.isPhone && !entry.isSelected ? 20 : 0

                width: ListView.view.width - root.insets[0] - root.insets[2]
                implicitHeight: card.implicitHeight

                SubscriptionWidget {
                    id: card

                    objectName: "subscriptionCard_" + entry.index
                    x: entry.sideInset
                    width: parent.width - 2 * entry.sideInset
                    height: implicitHeight
                    showDetails: true
                    group: root.groups[entry.index]
                    quantity: 1
                    isSelected: entry.isSelected
                    amount: ShopFormat.isMtProxy(card.group.type) ? root.store.mtProxyAmount : undefined
                    onTapped: root.choose(entry.index)
                }
            }
        }

        PriceListErrorState {
            anchors.fill: parent
            visible: root.isError
            onRetryTapped: root.store.fetchSubscriptions()
        }
    }
}
