import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The operations, with an optional "Operations" title: the list, the error with a retry when the
// first page could not be loaded, or the notice when there are none.
Item {
    id: root

    required property BalanceStore store
    property bool showTitle: true

    // Billing's records come from a library that gives qmllint no type data.
    readonly property bool hasOperations: root.store.operations.length > 0 // qmllint disable type
    readonly property bool isFailed: !root.hasOperations && root.store.isOperationsLoadFailed === true

    objectName: "operationsSection"

    StyledText {
        id: title

        objectName: "operationsTitle"
        visible: root.showTitle
        width: parent.width
        height: root.showTitle ? implicitHeight + 14 : 0
        text: L10n.tr2("Операции", "Operations")
        textStyle: Theme.text.text18Bold
        color: Theme.foreground.primary
    }

    Loader {
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: root.hasOperations ? operationsList : (root.isFailed ? loadError : noOperations)
    }

    Component {
        id: operationsList

        OperationsListWidget {
            store: root.store
        }
    }
    Component {
        id: loadError

        Item {
            LoadErrorState {
                objectName: "operationsLoadError"
                width: parent.width
                title: L10n.tr2("Не удалось загрузить операции", "Could not load the operations")
                isBusy: root.store.isLoadingPaginationOperations
                onRetryTapped: root.store.retryOperations()
            }
        }
    }
    Component {
        id: noOperations

        Item {
            NoOperationsWidget {
                width: parent.width
            }
        }
    }
}
