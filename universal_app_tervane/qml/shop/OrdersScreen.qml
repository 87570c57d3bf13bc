import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The orders tab: placeholders until the first page has come, an error with a retry when it could
// not be loaded, an invitation to the buy tab when there are no orders, else the orders page by
// page. Phones give it an app bar.
Item {
    id: root

    required property OrdersStore store
    property MainStore mainStore: null
    property NavigationService navigation: null
    property var countries: null

    readonly property bool isPhone: FormFactor.isPhone
    readonly property bool isLoading: root.store ? root.store.isInitOrder : true
    readonly property bool hasOrders: root.store !== null && ShopFormat.items(root.store.ordersList).length > 0
    readonly property bool isFailed: !root.isLoading && !root.hasOrders && root.store !== null
                                     && root.store.isOrdersLoadFailed === true
    readonly property bool isEmpty: !root.isLoading && !root.hasOrders && !root.isFailed

    objectName: "ordersScreen"

    CustomAppBar {
        id: appBar

        objectName: "ordersAppBar"
        visible: root.isPhone
        width: parent.width
        height: root.isPhone ? implicitHeight : 0
        title: L10n.tr2("Заказы", "Orders")
    }

    Item {
        id: body

        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: root.isPhone ? 0 : Theme.spacing.s14
        anchors.rightMargin: root.isPhone ? 0 : 9
        anchors.bottomMargin: root.isPhone ? 0 : Theme.spacing.s14

        Flickable {
            objectName: "ordersPlaceholders"
            anchors.fill: parent
            visible: root.isLoading
            clip: true
            contentHeight: placeholders.implicitHeight + 16 + 120
            boundsBehavior: Flickable.StopAtBounds

            ShimmerWidgetList {
                id: placeholders

                x: 20
                y: 16
                width: parent.width - 40
                count: 5
                itemHeight: 191
            }
        }

        Item {
            objectName: "ordersEmptyArea"
            visible: root.isEmpty
            width: parent.width
            height: Math.min(parent.height, emptyState.implicitHeight * 4.5)

            InformationStateWidget {
                id: emptyState

                objectName: "ordersEmptyState"
                anchors.centerIn: parent
                width: parent.width - 60
                title: L10n.tr2("Нет ни одного заказа", "No orders")
                text: L10n.tr2("На данный момент вы не совершали\nни одного заказа.", "You have not placed\nany orders yet.")
                buttonText: L10n.tr2("Сделать заказ", "Place an order")
                buttonTextColor: Theme.foreground.amber
                backgroundColor: Theme.background.card
                onButtonTapped: {
                    if (root.mainStore)
                        root.mainStore.switchTab(1, Paths.subscriptions)
                }
            }
        }

        Loader {
            objectName: "ordersErrorArea"
            width: parent.width
            // Qt 6.4's qmllint types Loader.item as QObject.
            height: item ? Math.min(parent.height, item.implicitHeight * 4.5) : 0 // qmllint disable type
            active: root.isFailed
            sourceComponent: Item {
                implicitHeight: loadError.implicitHeight

                LoadErrorState {
                    id: loadError

                    objectName: "ordersLoadError"
                    anchors.centerIn: parent
                    width: parent.width - 60
                    title: L10n.tr2("Не удалось загрузить заказы", "Could not load the orders")
                    isBusy: root.store.isLoadingPaginationOrder
                    onRetryTapped: root.store.retryOrders()
                }
            }
        }

        Loader {
            anchors.fill: parent
            active: !root.isLoading && root.hasOrders
            sourceComponent: OrdersListWidget {
                store: root.store
                isPhone: root.isPhone
                padding: root.isPhone ? null : [0, 0, Theme.spacing.s8, 0]
                countries: root.countries
                navigation: root.navigation
            }
        }
    }
}
