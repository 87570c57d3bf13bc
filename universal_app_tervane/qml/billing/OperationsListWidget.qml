import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The account's operations in the store's order, asking the store for the next page when the
// list is scrolled near its end; a spinner row ends the list while a page loads.
PaginatedListView {
    id: root

    required property BalanceStore store

    objectName: "operationsList"
    model: ListRows {
        // Billing's records come from a library that gives qmllint no type data.
        values: root.store.operations // qmllint disable type
    }
    isLoadingMore: root.store.isLoadingPaginationOperations
    alwaysScrollable: true
    showScrollbar: false
    bottomMargin: 80
    spacing: Theme.spacing.s12
    onLoadMore: root.store.loadOperations()
    itemDelegate: Component {
        Item {
            property int index: -1

            implicitHeight: row.implicitHeight

            OperationWidget {
                id: row

                width: parent.width
                operation: parent.index >= 0 && parent.index < root.store.operations.length
                           ? root.store.operations[parent.index] : ({ id: 0, amount: "", payDate: "" })
            }
        }
    }
}
