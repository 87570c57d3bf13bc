import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The bulk action screen: every loaded purchased proxy (the list's search does not apply) to tick,
// "Select all", and at the bottom the action with the live count of ticked proxies. On the desktop
// it replaces the proxy list and goes back through `backRequested`; on phones it is the "/action"
// page and pops itself. Leaving it always empties the bulk selection.
Rectangle {
    id: root

    required property ProxyStore store
    property int type: ProxyListFormat.changeType
    // Days for the renewals; 0 when none.
    property int period: 0
    // Set where the owner takes the back step (the desktop list); else the page pops itself.
    property bool hasBack: false
    property DirectoryStore directoryStore: null
    property PanelNavigator panel: null
    property NavigationService navigation: null

    signal backRequested()

    readonly property var countries: root.directoryStore ? root.directoryStore.countriesList : null
    // A protocol change of this screen is running; its outcome is announced by the store.
    property bool _awaitingProtocol: false
    readonly property bool isRenewal: root.type === ProxyListFormat.extend || root.type === ProxyListFormat.autoExtend
    // A renewal of this store is running (or waiting for its turn): a second one is not offered.
    readonly property bool isRenewing: root.store.isRenewing === true
    // Renewals act on ticked proxies only: with none ticked there is nothing to send.
    readonly property bool canRun: !root.isRenewal || (selection.count > 0
                                                       && !(root.type === ProxyListFormat.extend && root.isRenewing))

    function goBack(): void {
        if (root.hasBack)
            root.backRequested()
        else if (root.navigation)
            root.navigation.pop()
    }

    function cancel(): void {
        root.store.clearSelectedProxyList()
        root.goBack()
    }

    // A completed action: the ticks go; the phone page closes, the desktop stays in bulk mode.
    function finish(): void {
        root.store.clearSelectedProxyList()
        if (!root.hasBack && root.navigation)
            root.navigation.pop()
    }

    function runAction(): void {
        // The bar may have been tapped just before it turned inert; the ticks stay as they are.
        if (!root.canRun)
            return
        switch (root.type) {
        case ProxyListFormat.extend:
            root.store.renewProxies(root.store.selectedProxyList, root.period)
            root.finish()
            break
        case ProxyListFormat.autoExtend:
            root.store.setAutoRenewal(root.store.selectedProxyList, root.period)
            root.finish()
            break
        case ProxyListFormat.changeType: {
            // Nothing ticked, or nothing all ticked proxies share: nothing to offer.
            const protocols = root.store.selectedCommonProtocols()
            if (protocols.length > 0)
                sheets.open(protocolMenu, { protocols: protocols })
            break
        }
        }
    }

    objectName: "actionProxyScreen"
    color: FormFactor.isDesktop ? "transparent" : Theme.background.page
    Component.onDestruction: {
        if (root.store && selection.count > 0)
            root.store.clearSelectedProxyList()
    }

    ProxySheets {
        id: sheets

        panel: root.panel
        navigation: root.navigation
    }

    ProxyRows {
        id: allRows

        purchased: root.store.proxyList
    }

    ProxyRows {
        id: selection

        purchased: root.store.selectedProxyList
    }

    Connections {
        target: root.store

        function onSelectedProxiesProtocolChosen(succeeded: bool): void {
            if (!root._awaitingProtocol)
                return
            root._awaitingProtocol = false
            // A failure keeps the ticks and the screen; the store reports it.
            if (succeeded)
                root.finish()
        }
    }

    CustomAppBar {
        id: bar

        objectName: "actionProxyAppBar"
        width: parent.width
        title: FormFactor.isDesktop ? "" : ProxyListFormat.actionTitle(root.type, true, L10n.language)
        leadingIcon: FormFactor.isDesktop ? "" : "assets/icons/arrowleft.svg"
        leadingText: FormFactor.isDesktop ? "" : L10n.tr2("Мои прокси", "My proxies")
        onLeadingTapped: root.goBack()
        trailing: Component {
            CustomInkWell {
                objectName: "selectAllButton"
                implicitWidth: selectAllText.implicitWidth
                implicitHeight: 44
                onTapped: root.store.selectAllProxy()
                Accessible.role: Accessible.Button
                Accessible.name: selectAllText.text
                Accessible.onPressAction: root.store.selectAllProxy()

                StyledText {
                    id: selectAllText

                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.tr2("Выбрать все", "Select all")
                    textStyle: Theme.text.text14MediumTight
                    color: Theme.foreground.accent
                }
            }
        }
    }

    PaginatedListView {
        objectName: "bulkProxyList"
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spacing.s8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: FormFactor.isDesktop ? 164 : 120
        width: parent.width
        model: allRows.model
        isLoadingMore: root.store.isLoadingPaginationProxy
        showScrollbar: FormFactor.isDesktop
        spacing: Theme.spacing.s4
        topMargin: FormFactor.isDesktop ? 0 : Theme.spacing.s8
        rightMargin: FormFactor.isDesktop ? Theme.spacing.s10 : 0
        bottomMargin: FormFactor.isDesktop ? 0 : 60
        onLoadMore: root.store.loadProxy()
        itemDelegate: Component {
            Loader {
                id: bulkRow

                property int index: -1
                readonly property var row: bulkEntry.row

                sourceComponent: bulkRow.row.kind === "purchased" ? bulkItem : null

                ProxyRow {
                    id: bulkEntry

                    source: allRows
                    index: bulkRow.index
                }

                Component {
                    id: bulkItem

                    ProxyListItemWidget {
                        objectName: "bulkProxyItem"
                        proxy: bulkRow.row.proxy
                        countries: root.countries
                        trafficBytes: root.store.purchasedTraffic[bulkRow.row.proxy.idText] ?? 0
                        now: root.store.now
                        isPhoneCard: FormFactor.isPhone
                        marked: selection.purchasedIds[bulkRow.row.proxy.idText] === true
                        onTapped: root.store.changeSelectedProxyList(bulkRow.row.proxy)
                    }
                }
            }
        }
    }

    SelectProxyActionMenuWidget {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        actionLabel: ProxyListFormat.bulkActionLabel(root.type, selection.count, L10n.language)
        actionEnabled: root.canRun
        actionBusy: root.type === ProxyListFormat.extend && root.isRenewing
        // After the tap has been handled: the action rebuilds this bar (its count) or closes the screen.
        // Qt 6.4's qmllint reads Qt.callLater as a value, not a method.
        onActionTapped: Qt.callLater(root.runAction) // qmllint disable type
        // Qt 6.4's qmllint reads Qt.callLater as a value, not a method.
        onCancelled: Qt.callLater(root.cancel) // qmllint disable type
    }

    Component {
        id: protocolMenu

        ProxyProtocolMenuWidget {
            onProtocolChosen: protocol => {
                sheets.close()
                root._awaitingProtocol = true
                root.store.selectProxiesProtocol(root.store.selectedProxyList, protocol)
            }
            onCancelled: sheets.close()
        }
    }
}
