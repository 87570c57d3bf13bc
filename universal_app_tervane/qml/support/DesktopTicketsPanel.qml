import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The side panel of the support entry: the search over the ticket subjects and the list of the
// user's tickets, which asks for the next page when scrolled near its end.
Item {
    id: root

    // The tickets store, or a test's stand-in with the same members.
    required property TicketsStore store
    // The first page could not be loaded: the list is unknown, not empty.
    readonly property bool isFailed: list.count === 0 && root.store.isTicketsLoadFailed === true

    objectName: "desktopTicketsPanel"

    SearchTextField {
        id: search

        objectName: "ticketSearchField"
        width: parent.width
        searchHint: L10n.tr2("Найти тикет", "Search tickets")
        text: root.store.searchControllerText
        onEdited: text => root.store.searchControllerText = text
        onCleared: root.store.clearSearch()
    }

    // Before the first page arrives, and when the search finds nothing.
    EmptyTickets {
        anchors.top: search.bottom
        anchors.topMargin: Theme.spacing.s10
        width: parent.width
        visible: list.count === 0 && !root.isFailed
    }

    Loader {
        anchors.top: search.bottom
        anchors.topMargin: Theme.spacing.s10
        width: parent.width
        active: root.isFailed
        sourceComponent: LoadErrorState {
            objectName: "ticketsLoadError"
            title: L10n.tr2("Не удалось загрузить тикеты", "Could not load the tickets")
            isBusy: root.store.isInitTickets
            onRetryTapped: root.store.retryTickets()
        }
    }

    ListView {
        id: list

        function checkLoadMore(): void {
            if (list.height <= 0 || list.count === 0)
                return
            const position = list.contentY - list.originY
            const maxExtent = list.contentHeight - list.height
            if (position >= maxExtent - 120)
                root.store.loadTickets()
        }

        objectName: "ticketList"
        anchors.top: search.bottom
        anchors.topMargin: Theme.spacing.s10
        anchors.bottom: parent.bottom
        width: parent.width
        visible: list.count > 0
        clip: true
        spacing: 1
        boundsBehavior: Flickable.StopAtBounds
        model: root.store.tickets
        onContentYChanged: list.checkLoadMore()
        ScrollBar.vertical: CustomScrollBar {
            objectName: "ticketListScrollBar"
        }

        delegate: TicketCell {
            required property var modelData
            required property int index

            width: ListView.view.width
            ticket: modelData
            isFirst: index === 0
            isLast: index === list.count - 1
            isSelected: modelData.id === root.store.selectedTicket.id
            onTapped: root.store.openTicket(modelData)
        }

        footer: Item {
            objectName: "moreTicketsSpinner"
            width: ListView.view ? ListView.view.width : 0
            height: root.store.isLoadingMoreTickets ? 44 : 0
            visible: root.store.isLoadingMoreTickets

            LoadingIndicator {
                anchors.centerIn: parent
                size: 20
                strokeWidth: 2
            }
        }
    }
}
