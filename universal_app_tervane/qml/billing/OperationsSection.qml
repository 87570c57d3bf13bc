import QtQuick
import Tervane.Billing
import Tervane.Controls

// The operations, with an optional "Operations" title: the list, or the notice when there are
// none.
Item {
    id: root

    // BalanceStore: operations, isLoadingPaginationOperations, loadOperations.
    required property QtObject store
    property bool showTitle: true

    readonly property bool hasOperations: root.store.operations.length > 0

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
        sourceComponent: root.hasOperations ? operationsList : noOperations
    }

    Component {
        id: operationsList

        OperationsListWidget {
            store: root.store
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
