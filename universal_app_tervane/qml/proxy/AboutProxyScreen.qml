import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// Every fact of one purchased proxy (the proxy store's detail proxy): its data with copy actions,
// the checker, its dates and auto-renewal, and its allowed addresses and tags with their editors.
Item {
    id: root

    // The proxy shown (detailProxy), its renewal and its chips.
    required property ProxyStore store
    // The checker and the tag and address searches.
    property SettingsStore settingsStore: null
    property DirectoryStore directoryStore: null
    // Sheets, snack bars and the checker's result page.
    property NavigationService navigation: null
    // The page's own location, for the checker's result page nested under it.
    property string location: ""
    property bool inPanel: false

    signal backTapped()

    readonly property var proxy: root.store.detailProxy
    readonly property int protocol: root.store.detailProtocol
    readonly property bool isChecking: root.settingsStore !== null && root.settingsStore.isLoadingCheckProxy
    // A check started here: its end opens the result page while this page is shown.
    property bool _awaitingCheck: false

    function copy(value: string): void {
        TextClipboard.setText(value)
        if (root.navigation)
            root.navigation.showSnackBar(ProxyDetailsFormat.copiedMessage(value, L10n.language), 3)
    }

    // The password is confirmed masked, as its row shows it.
    function copySecret(value: string): void {
        TextClipboard.setText(value)
        if (root.navigation)
            root.navigation.showSnackBar(ProxyDetailsFormat.copiedSecretMessage(value, L10n.language), 3)
    }

    function checkProxy(): void {
        if (root.settingsStore === null || root.isChecking)
            return
        root._awaitingCheck = true
        root.settingsStore.checkProxy(ProxyDetailsFormat.checkEntries(root.proxy))
    }

    function openAutoRenewal(): void {
        if (root.navigation)
            root.navigation.showBottomSheet(autoRenewalSheet, { currentPeriod: root.proxy.autoRenewal })
    }

    function openChipEditor(kind: int): void {
        if (root.navigation)
            root.navigation.showBottomSheet(chipEditor, { kind: kind })
    }

    objectName: "aboutProxyScreen"

    Connections {
        target: root.settingsStore
        ignoreUnknownSignals: true

        function onIsLoadingCheckProxyChanged(): void {
            if (root.settingsStore.isLoadingCheckProxy || !root._awaitingCheck)
                return
            root._awaitingCheck = false
            if (root.navigation)
                root.navigation.pushNested(root.location, Paths.resultCheckProxy, Paths.home, { withState: false })
        }
    }

    Component {
        id: autoRenewalSheet

        PeriodMenuWidget {
            hasDisconnect: true
            hideHandle: false
            onPeriodChosen: days => {
                root.navigation.pop()
                root.store.setAutoRenewal([root.proxy], days)
            }
            onDisconnectTapped: {
                root.navigation.pop()
                root.store.setAutoRenewal([root.proxy], 0)
            }
            onCancelled: root.navigation.pop()
        }
    }

    Component {
        id: chipEditor

        EditProxyChipsWidget {
            proxyStore: root.store
            settingsStore: root.settingsStore
            onClosed: root.navigation.pop()
        }
    }

    ProxyPageFrame {
        anchors.fill: parent
        title: L10n.tr2("О прокси", "About proxy")
        backText: L10n.tr2("Мои прокси", "My proxies")
        inPanel: root.inPanel
        onBackTapped: root.backTapped()
        pageContent: Flickable {
            id: list

            objectName: "aboutProxyList"
            clip: true
            contentHeight: details.implicitHeight + 16 + 40
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: details

                y: 16
                width: list.width

                StyledText {
                    x: 20
                    textStyle: Theme.text.text18Bold
                    text: L10n.tr2("Данные прокси", "Proxy details")
                }
                Item { width: 1; height: 16 }

                ProxyInfoRow {
                    objectName: "orderRow"
                    width: parent.width
                    label: L10n.tr2("ID заказа", "Order ID")
                    value: root.proxy.orderIdText
                }
                Divider { width: parent.width; color: Theme.background.page }
                ProxyInfoRow {
                    objectName: "countryRow"
                    width: parent.width
                    label: L10n.tr2("Страна", "Country")
                    value: root.proxy.countryId
                    valueView: root.directoryStore !== null ? countryView : null

                    Component {
                        id: countryView

                        CountryNameWithFlagWidget {
                            directoryStore: root.directoryStore
                            countryCode: root.proxy.countryId
                            textStyle: Theme.text.text14Bold
                        }
                    }
                }
                Divider { width: parent.width; color: Theme.background.page }
                ProxyInfoRow {
                    objectName: "versionRow"
                    width: parent.width
                    label: L10n.tr2("Версия", "Version")
                    value: ProxyDetailsFormat.versionLabel(root.proxy)
                }
                Divider { width: parent.width; color: Theme.background.page }
                ProxyInfoRow {
                    objectName: "ipRow"
                    width: parent.width
                    label: "IP"
                    value: root.proxy.ip
                    copyable: true
                    onCopyTapped: value => root.copy(value)
                }
                Divider { width: parent.width; color: Theme.background.page }
                ProxyInfoRow {
                    objectName: "portRow"
                    width: parent.width
                    label: L10n.tr2("Порт", "Port")
                    value: ProxyDetailsFormat.portText(root.proxy, root.protocol)
                    copyable: true
                    onCopyTapped: value => root.copy(value)
                }
                Divider { width: parent.width; color: Theme.background.page }
                ProxyInfoRow {
                    objectName: "loginRow"
                    width: parent.width
                    label: L10n.tr2("Логин", "Login")
                    value: root.proxy.username
                    copyable: true
                    onCopyTapped: value => root.copy(value)
                }
                Divider { width: parent.width; color: Theme.background.page }
                ProxyInfoRow {
                    objectName: "passwordRow"
                    width: parent.width
                    label: L10n.tr2("Пароль", "Password")
                    value: root.proxy.password
                    copyable: true
                    secret: true
                    onCopyTapped: value => root.copySecret(value)
                }
                Divider { width: parent.width; color: Theme.background.page }
                ProxyInfoRow {
                    objectName: "protocolRow"
                    width: parent.width
                    label: L10n.tr2("Тип", "Type")
                    value: ProxyDetailsFormat.protocolLabel(root.protocol)
                }

                Item { width: 1; height: 16 }
                DefaultTextButtonWidget {
                    objectName: "checkProxyButton"
                    x: 20
                    width: parent.width - 40
                    type: ButtonType.quaternary
                    text: L10n.tr2("Проверить прокси", "Check proxy")
                    isLoading: root.isChecking
                    onTapped: root.checkProxy()
                }
                Item { width: 1; height: 16 }

                StyledText {
                    x: 20
                    textStyle: Theme.text.text18Bold
                    text: L10n.tr2("Дата", "Date")
                }
                Item { width: 1; height: 16 }

                Rectangle {
                    width: parent.width
                    implicitHeight: dates.implicitHeight + 20
                    color: Theme.background.card

                    Column {
                        id: dates

                        x: 20
                        y: 20
                        width: parent.width - 40
                        spacing: Theme.spacing.s16

                        ProxyDateRow {
                            objectName: "suspendedRow"
                            width: parent.width
                            visible: root.proxy.suspendedTill !== ""
                            label: L10n.tr2("Заблокирован до", "Blocked until")
                            labelColor: Theme.foreground.alert
                            value: ProxyDetailsFormat.dateText(root.proxy.suspendedTill)
                        }
                        ProxyDateRow {
                            objectName: "dateStartRow"
                            width: parent.width
                            label: L10n.tr2("Заказ от", "Order from")
                            value: ProxyDetailsFormat.dateText(root.proxy.dateStart)
                        }
                        ProxyDateRow {
                            objectName: "dateEndRow"
                            width: parent.width
                            label: L10n.tr2("Окончание", "End date")
                            value: ProxyDetailsFormat.dateText(root.proxy.dateEnd)
                        }
                        ProxyDateRow {
                            objectName: "remainingRow"
                            width: parent.width
                            label: L10n.tr2("Осталось", "Remaining")
                            value: ProxyDetailsFormat.remainingText(root.proxy.dateEnd, root.store.now, L10n.language)
                        }
                        // The whole row, its gaps included, opens the period sheet.
                        CustomInkWell {
                            objectName: "autoRenewalRow"
                            width: parent.width
                            height: 16 + autoRenewal.implicitHeight + 20
                            onTapped: root.openAutoRenewal()
                            Accessible.role: Accessible.Button
                            Accessible.name: L10n.tr2("Автопродление", "Auto\u2011renewal")

                            ProxyDateRow {
                                id: autoRenewal

                                y: 16
                                width: parent.width
                                label: L10n.tr2("Автопродление", "Auto\u2011renewal")
                                value: ProxyDetailsFormat.autoRenewalText(root.proxy.autoRenewal, L10n.language)
                                valueColor: root.proxy.autoRenewal > 0 ? Theme.foreground.primary : Theme.foreground.tertiary
                            }
                        }
                    }
                }

                Item { width: 1; height: 16 }
                ProxySectionHeading {
                    objectName: "accessIpsHeading"
                    width: parent.width
                    text: L10n.tr2("Разрешенные IP", "Allowed IPs")
                    onEditTapped: root.openChipEditor(ProxyChips.ProxyChipKind.accessIps)
                }
                Item { width: 1; height: 16 }
                ProxyChipsWrap {
                    objectName: "accessIpChips"
                    x: 20
                    width: parent.width - 40
                    chips: root.proxy.accessIps.map(address => ({ value: address.value, foreground: Theme.foreground.primary,
                                                                background: Theme.background.raised }))
                }

                Item { width: 1; height: 16 }
                ProxySectionHeading {
                    objectName: "tagsHeading"
                    width: parent.width
                    text: L10n.tr2("Теги", "Tags")
                    onEditTapped: root.openChipEditor(ProxyChips.ProxyChipKind.tags)
                }
                Item { width: 1; height: 16 }
                ProxyChipsWrap {
                    objectName: "tagChips"
                    x: 20
                    width: parent.width - 40
                    chips: root.proxy.tags.map(tag => ({ value: tag.value,
                                                        foreground: ProxyDetailsFormat.tagForeground(tag.color),
                                                        background: ProxyDetailsFormat.tagBackground(tag.color) }))
                }
            }
        }
    }
}
