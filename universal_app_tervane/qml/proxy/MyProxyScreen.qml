import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "My proxies": the purchased proxies (paged), the MTProto proxies and the local proxies, with the
// search, the choice confirmed by "Select", the action menus and, on the desktop, the bulk action
// screen in place of the list. A guest sees the local proxies only. On the desktop it is the side
// panel's first page and opens pages and sheets in the panel; on phones pages are nested routes.
Rectangle {
    id: root

    required property ProxyStore store
    // The country names.
    property DirectoryStore directoryStore: null
    property PanelNavigator panel: null
    property NavigationService navigation: null
    // The route location the phone's pages are pushed under.
    property string location: Paths.myProxy

    // The desktop's bulk action shown in place of the list; -1 shows the list.
    property int currentAction: -1
    property int period: 0

    // An MTProto link to hand to the application that opens it.
    signal openLink(string url)
    // A local proxy was deleted from its menu: a pending choice of it goes with it.
    signal localProxyDeleted(int localId)

    readonly property var countries: root.directoryStore ? root.directoryStore.countriesList : null

    function openPage(name: string, argument: var): void {
        if (FormFactor.isDesktop) {
            if (root.panel)
                root.panel.open(name, argument === undefined ? null : argument)
        } else if (root.navigation) {
            root.navigation.pushNested(root.location, name, Paths.home, argument === undefined ? null : argument)
        }
    }

    // The single-proxy menu for a purchased proxy, or the menu for all of them when null.
    function openActionMenu(proxy: var): void {
        sheets.open(actionMenu, { isForAllProxy: proxy === null, subject: proxy })
    }

    function openLocalMenu(proxy: var): void {
        sheets.open(localMenu, { subject: proxy })
    }

    function startBulk(action: int, days: int): void {
        if (FormFactor.isDesktop) {
            root.store.clearSelectedProxyList()
            root.period = days
            root.currentAction = action
        } else if (root.navigation) {
            root.navigation.pushNested(root.location, Paths.action, Paths.home,
                                       { type: ProxyListFormat.actionName(action), period: days })
        }
    }

    function leaveBulk(): void {
        root.store.clearSelectedProxyList()
        root.currentAction = -1
        root.period = 0
    }

    function routeAction(action: int, proxy: var): void {
        switch (action) {
        case ProxyListFormat.notes:
            root.store.setDetailProxy(proxy)
            root.openPage(Paths.notes)
            break
        case ProxyListFormat.moreDetails:
            root.store.setDetailProxy(proxy)
            root.openPage(Paths.aboutProxy)
            break
        case ProxyListFormat.changeType:
            if (proxy === null)
                root.startBulk(action, 0)
            else
                sheets.open(protocolMenu, { protocols: root.store.availableProtocols(proxy), subject: proxy })
            break
        case ProxyListFormat.autoExtend:
        case ProxyListFormat.extend:
            sheets.open(periodMenu, { action: action, subject: proxy })
            break
        }
    }

    function copyLink(url: string): void {
        TextClipboard.setText(url)
        if (root.navigation)
            root.navigation.showSnackBar(L10n.tr2("Данные скопированы", "Data copied"), 3, SnackBar.SnackBarType.success)
    }

    function back(): void {
        if (root.navigation)
            root.navigation.pop()
    }

    function leaveOnPhone(): void {
        if (FormFactor.isPhone && root.navigation)
            root.navigation.pop()
    }

    objectName: "myProxyScreen"
    color: FormFactor.isDesktop ? "transparent" : Theme.background.page

    ProxySheets {
        id: sheets

        panel: root.panel
        navigation: root.navigation
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.currentAction >= 0 ? bulkScreen : root.store.isGuest ? guestBody : signedInBody
    }

    Component {
        id: bulkScreen

        ActionProxyScreen {
            store: root.store
            directoryStore: root.directoryStore
            panel: root.panel
            navigation: root.navigation
            type: root.currentAction
            period: root.period
            hasBack: true
            onBackRequested: root.leaveBulk()
        }
    }

    Component {
        id: signedInBody

        Item {
            id: body

            PendingProxyChoice {
                id: choice

                usesLocalProxy: root.store.usesLocalProxy
                currentProxy: root.store.currentProxy
                currentLocalProxy: root.store.currentLocalProxy
            }

            Connections {
                target: root

                function onLocalProxyDeleted(localId: int): void {
                    choice.forgetLocal(localId)
                }
            }

            ProxyRows {
                id: rows

                purchased: root.store.filteredProxyList
                mtProxies: root.store.mtProxyList
                locals: root.store.localProxyList
            }

            MyProxyAppBar {
                id: bar

                width: parent.width
                store: root.store
                onBackTapped: root.back()
                onFilterTapped: {
                    if (FormFactor.isPhone)
                        root.navigation.pushNested(root.location, Paths.filter, Paths.home)
                }
                onMenuTapped: root.openActionMenu(null)
            }

            // The purchased proxies could not be loaded: said so, with a retry, above the rest
            // (own proxies still show); never an account without proxies.
            LoadErrorState {
                id: proxiesLoadError

                objectName: "proxiesLoadError"
                anchors.top: bar.bottom
                anchors.topMargin: visible ? Theme.spacing.s8 : 0
                width: parent.width
                height: visible ? implicitHeight : 0
                visible: root.store.isProxyListLoadFailed
                title: L10n.tr2("Не удалось загрузить ваши прокси", "Could not load your proxies")
                isBusy: root.store.isLoadingPaginationProxy
                onRetryTapped: root.store.retryProxyList()
            }

            PaginatedListView {
                objectName: "combinedProxyList"
                anchors.top: proxiesLoadError.bottom
                anchors.topMargin: Theme.spacing.s8
                anchors.bottom: parent.bottom
                anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s14 : 0
                width: parent.width
                model: rows.model
                isLoadingMore: root.store.isLoadingPaginationProxy
                showScrollbar: FormFactor.isDesktop
                spacing: Theme.spacing.s4
                topMargin: Theme.spacing.s8
                rightMargin: FormFactor.isDesktop ? Theme.spacing.s10 : 0
                bottomMargin: FormFactor.isDesktop ? (choice.showsSelect ? 60 : Theme.spacing.s14) : 60 + (choice.showsSelect ? 60 : 0)
                itemDelegate: rowDelegate
                onLoadMore: root.store.loadProxy()
            }

            DefaultTextButtonWidget {
                objectName: "selectProxyButton"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: Theme.spacing.s20
                anchors.rightMargin: Theme.spacing.s20
                anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s14 : 0
                visible: choice.showsSelect
                text: L10n.tr2("Выбрать", "Select")
                onTapped: {
                    if (choice.hasPendingLocal)
                        root.store.selectLocalProxy(choice.pendingLocal)
                    else if (choice.hasPendingProxy)
                        root.store.selectCurrentProxy(choice.pendingProxy)
                    choice.clear()
                    root.leaveOnPhone()
                }
            }

            Component {
                id: rowDelegate

                Loader {
                    id: rowLoader

                    property int index: -1
                    readonly property var row: rowEntry.row

                    sourceComponent: rowLoader.row.kind === "purchased" ? purchasedRow
                                     : rowLoader.row.kind === "mtProto" ? mtRow
                                     : rowLoader.row.kind === "local" ? localRow : null

                    ProxyRow {
                        id: rowEntry

                        source: rows
                        index: rowLoader.index
                    }

                    Component {
                        id: purchasedRow

                        ProxyListItemWidget {
                            proxy: rowLoader.row.proxy
                            countries: root.countries
                            trafficBytes: root.store.purchasedTraffic[rowLoader.row.proxy.idText] ?? 0
                            now: root.store.now
                            showsSelector: true
                            hasMenu: true
                            isPhoneCard: FormFactor.isPhone
                            marked: rowLoader.row.proxy.idText === choice.markedProxyIdText
                            onTapped: choice.choosePurchased(rowLoader.row.proxy)
                            onMenuTapped: root.openActionMenu(rowLoader.row.proxy)
                        }
                    }

                    Component {
                        id: mtRow

                        MtProxyListItemWidget {
                            proxy: rowLoader.row.proxy
                            countries: root.countries
                            now: root.store.now
                            isPhoneCard: FormFactor.isPhone
                            onCopyTapped: root.copyLink(rowLoader.row.proxy.url)
                            onChatTapped: root.openLink(rowLoader.row.proxy.url)
                        }
                    }

                    Component {
                        id: localRow

                        LocalProxyListItemWidget {
                            proxy: rowLoader.row.proxy
                            trafficBytes: root.store.localTraffic[rowLoader.row.proxy.localId] ?? 0
                            isPhoneCard: FormFactor.isPhone
                            marked: rowLoader.row.proxy.localId === choice.markedLocalId
                            onTapped: choice.chooseLocal(rowLoader.row.proxy)
                            onMenuTapped: root.openLocalMenu(rowLoader.row.proxy)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: guestBody

        Item {
            PendingProxyChoice {
                id: guestChoice

                isGuest: true
                usesLocalProxy: true
                currentLocalProxy: root.store.currentLocalProxy
            }

            Connections {
                target: root

                function onLocalProxyDeleted(localId: int): void {
                    guestChoice.forgetLocal(localId)
                }
            }

            ProxyRows {
                id: guestRows

                locals: root.store.localProxyList
            }

            MyProxyAppBar {
                id: guestBar

                width: parent.width
                store: root.store
                isGuest: true
                onBackTapped: root.back()
                onAddTapped: root.openPage(Paths.localProxyForm)
            }

            PaginatedListView {
                objectName: "localProxyList"
                anchors.top: guestBar.bottom
                anchors.topMargin: Theme.spacing.s8
                anchors.bottom: parent.bottom
                anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s14 : 0
                width: parent.width
                model: guestRows.model
                showScrollbar: FormFactor.isDesktop
                spacing: Theme.spacing.s4
                topMargin: Theme.spacing.s8
                rightMargin: FormFactor.isDesktop ? Theme.spacing.s10 : 0
                bottomMargin: FormFactor.isDesktop ? (guestChoice.showsSelect ? 60 : Theme.spacing.s14)
                                                   : 60 + (guestChoice.showsSelect ? 60 : 0)
                itemDelegate: Component {
                    Loader {
                        id: guestRow

                        property int index: -1
                        readonly property var row: guestEntry.row

                        sourceComponent: guestRow.row.kind === "local" ? guestLocalRow : null

                        ProxyRow {
                            id: guestEntry

                            source: guestRows
                            index: guestRow.index
                        }

                        Component {
                            id: guestLocalRow

                            LocalProxyListItemWidget {
                                proxy: guestRow.row.proxy
                                trafficBytes: root.store.localTraffic[guestRow.row.proxy.localId] ?? 0
                                isPhoneCard: FormFactor.isPhone
                                marked: guestRow.row.proxy.localId === guestChoice.markedLocalId
                                onTapped: guestChoice.chooseLocal(guestRow.row.proxy)
                                onMenuTapped: root.openLocalMenu(guestRow.row.proxy)
                            }
                        }
                    }
                }
            }

            DefaultTextButtonWidget {
                objectName: "selectProxyButton"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: Theme.spacing.s20
                anchors.rightMargin: Theme.spacing.s20
                anchors.bottomMargin: Theme.spacing.s12
                visible: guestChoice.showsSelect
                text: L10n.tr2("Выбрать", "Select")
                onTapped: {
                    root.store.selectLocalProxy(guestChoice.pendingLocal)
                    guestChoice.clear()
                    root.leaveOnPhone()
                }
            }
        }
    }

    Component {
        id: actionMenu

        ActionProxyMenuWidget {
            property var subject: null

            onActionChosen: action => {
                const proxy = subject
                sheets.close()
                root.routeAction(action, proxy)
            }
            onAddProxyTapped: {
                sheets.close()
                root.openPage(Paths.localProxyForm)
            }
            onCancelled: sheets.close()
        }
    }

    Component {
        id: periodMenu

        PeriodMenuWidget {
            property int action: ProxyListFormat.extend
            property var subject: null

            cancelText: L10n.tr2("Назад", "Back")
            // Back to the action menu of the same subject.
            onCancelled: root.openActionMenu(subject)
            onPeriodChosen: days => {
                const proxy = subject
                const chosen = action
                sheets.close()
                if (proxy === null)
                    root.startBulk(chosen, days)
                else if (chosen === ProxyListFormat.extend)
                    root.store.renewProxies([proxy], days)
                else
                    root.store.setAutoRenewal([proxy], days)
            }
        }
    }

    Component {
        id: protocolMenu

        ProxyProtocolMenuWidget {
            property var subject: null

            onProtocolChosen: protocol => {
                const proxy = subject
                sheets.close()
                root.store.selectProxyProtocol(proxy, protocol)
            }
            onCancelled: sheets.close()
        }
    }

    Component {
        id: localMenu

        LocalProxyActionMenu {
            property var subject: null

            onEditTapped: {
                const proxy = subject
                sheets.close()
                root.openPage(Paths.localProxyForm, proxy)
            }
            onDeleteTapped: {
                const proxy = subject
                sheets.close()
                root.store.deleteLocalProxy(proxy)
                root.localProxyDeleted(proxy.localId)
            }
            onCancelled: sheets.close()
        }
    }
}
