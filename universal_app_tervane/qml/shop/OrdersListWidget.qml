import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The orders, page by page: near the end it asks the store for the next page unless one is
// loading, and shows a spinner row while it loads.
PaginatedListView {
    id: root

    required property OrdersStore store
    property bool isPhone: false
    // Insets of the list (left, top, right, bottom); 20, 16, 20, 120 when not given.
    property var padding: null
    property var countries: null
    property NavigationService navigation: null

    readonly property var insets: root.padding !== null ? root.padding : [20, 16, 20, 120]
    readonly property var orders: root.store ? ShopFormat.items(root.store.ordersList) : []

    objectName: "ordersList"
    leftMargin: root.insets[0]
    topMargin: root.insets[1]
    rightMargin: root.insets[2]
    bottomMargin: root.insets[3]
    spacing: Theme.spacing.s16
    model: ListRows {
        values: root.orders
    }
    isLoadingMore: root.store ? root.store.isLoadingPaginationOrder : false
    showScrollbar: !root.isPhone
    onLoadMore: {
        if (root.store && !root.store.isLoadingPaginationOrder)
            root.store.loadOrders()
    }
    itemDelegate: Component {
        Item {
            id: entry

            property int index: -1

            // Qt 6.4's qmllint types Loader.item as QObject.
            implicitHeight: card.item ? card.item.implicitHeight : 0 // qmllint disable type
            width: parent ? parent.width : 0

            // Made once the row knows its order.
            Loader {
                id: card

                width: parent.width
                active: entry.index >= 0 && entry.index < root.orders.length
                sourceComponent: OrderWidget {
                    order: root.orders[entry.index]
                    countries: root.countries
                    navigation: root.navigation
                }
            }
        }
    }
}
