import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page that narrows the purchased-proxy list. It edits the working values of its filter
// state, which counts the matching proxies after every change; only "Show proxies" hands the
// values to the proxy state. The back link drops them.
Item {
    id: root

    // The working values.
    required property ProxyFilterState filterState
    // The addresses and ids offered.
    required property ProxyStore proxyStore
    // The orders, the tags and allowed addresses, and the countries offered. Any of them may be
    // absent: its section is.
    property OrdersStore ordersStore: null
    property SettingsStore settingsStore: null
    property DirectoryStore directoryStore: null
    property NavigationService navigation: null

    readonly property var ipOptions: root.proxyStore.ips || []
    readonly property var idOptions: root.proxyStore.ids || []
    readonly property var orderOptions: root.ordersStore ? root.filterState.orderIds(root.ordersStore.ordersList) : []
    readonly property var countryOptions: root.directoryStore && root.directoryStore.countriesList
                                          ? root.filterState.countriesOf(root.directoryStore.countriesList,
                                                                   // The store hands the countries out as a QAbstractListModel; count is their list's own property.
                                                                   root.directoryStore.countriesList.count) // qmllint disable type
                                          : []
    readonly property var tagOptions: root.settingsStore ? root.settingsStore.tagsList : []
    readonly property var accessIpOptions: root.settingsStore ? root.settingsStore.accessIpList : []
    readonly property string selectText: L10n.tr2("Выбрать", "Select")

    function close(): void {
        if (root.navigation)
            root.navigation.pop()
    }

    function showProxies(): void {
        root.filterState.apply()
        root.close()
    }

    function openCalendar(isCreate: bool, title: string): void {
        if (!root.navigation)
            return
        const now = root.filterState.currentTime()
        const bounds = RangeCalendar.bounds(now)
        const start = isCreate ? root.filterState.createRangeStart : root.filterState.endRangeStart
        const end = isCreate ? root.filterState.createRangeEnd : root.filterState.endRangeEnd
        root.navigation.showBottomSheet(dateRangeSheet, {
            // The bounds are a map; qmllint does not know its keys.
            "firstDate": bounds.firstDate, // qmllint disable type
            "lastDate": bounds.lastDate,
            "initialMonth": start !== undefined && start !== null ? start : now,
            "initialStart": start === undefined ? null : start,
            "initialEnd": end === undefined ? null : end,
            "title": title,
            "localeName": L10n.language,
            "navigation": root.navigation,
            "applyHandler": isCreate ? (from, to) => root.filterState.setCreateRange(from, to)
                                     : (from, to) => root.filterState.setEndRange(from, to)
        })
    }

    function openIpSearch(): void {
        if (!root.navigation)
            return
        root.navigation.showBottomSheet(ipSearchSheet, {
            "selectedItems": root.filterState.ips,
            "title": "IP",
            "limitText": L10n.tr2("Максимум 100 IP", "Maximum 100 IPs"),
            "navigation": root.navigation,
            "applyHandler": list => root.filterState.setIps(list),
            "searchHandler": (query, sheet) => root.filterState.searchIps(query, sheet)
        }, () => root.filterState.searchIps("", null))
    }

    function openIdSearch(): void {
        if (!root.navigation)
            return
        root.navigation.showBottomSheet(idSearchSheet, {
            "selectedItems": root.filterState.ids,
            "title": "id".toUpperCase(),
            "limitText": L10n.tr2("Максимум 100 ID", "Maximum 100 IDs"),
            "navigation": root.navigation,
            "applyHandler": list => root.filterState.setIds(list),
            "searchHandler": (query, sheet) => root.filterState.searchIds(query, sheet)
        }, () => root.filterState.searchIds("", null))
    }

    function openPortEntry(): void {
        if (!root.navigation)
            return
        root.navigation.showBottomSheet(portSheet, {
            "selectedItems": root.filterState.ports,
            "title": L10n.tr2("Порт", "Port"),
            "limitText": L10n.tr2("Максимум 10 портов", "Maximum 10 ports"),
            "navigation": root.navigation,
            "applyHandler": list => root.filterState.setPorts(list),
            "validator": text => root.filterState.validatePort(text, L10n.language)
        })
    }

    objectName: "filterScreen"

    Component {
        id: dateRangeSheet

        DateRangeBottomSheet {
            firstDate: new Date()
            lastDate: new Date()
        }
    }
    Component {
        id: ipSearchSheet

        FilterWithSearchWidget {
            maxCount: 100
            options: root.proxyStore.ips || []
        }
    }
    Component {
        id: idSearchSheet

        FilterWithSearchWidget {
            maxCount: 100
            options: root.proxyStore.ids || []
        }
    }
    Component {
        id: portSheet

        FilterWithEnterWidget {
            maxCount: 10
        }
    }

    Component {
        id: clearAction

        CustomInkWell {
            objectName: "filterClear"
            onTapped: root.filterState.clear()
            Accessible.role: Accessible.Button
            Accessible.name: clearText.text
            Accessible.onPressAction: root.filterState.clear()

            StyledText {
                id: clearText

                text: L10n.tr2("Очистить", "Clear")
                textStyle: Theme.text.text15Bold
            }
        }
    }

    CustomAppBar {
        id: bar

        objectName: "filterAppBar"
        width: parent.width
        title: L10n.tr2("Фильтр", "Filter")
        leadingIcon: "assets/icons/arrowleft.svg"
        leadingText: L10n.tr2("Мои прокси", "My proxies")
        trailing: clearAction
        onLeadingTapped: root.close()
    }

    Flickable {
        id: list

        objectName: "filterList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: sections.implicitHeight + 20 + 120
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections

            x: 20
            y: 10
            width: list.width - 40
            spacing: Theme.spacing.s16

            ItemFilterWidget {
                objectName: "statusSection"
                width: parent.width
                title: L10n.tr2("Статус", "Status")
                items: [SharedEnums.StatusProxy.active, SharedEnums.StatusProxy.expired, SharedEnums.StatusProxy.inactive,
                        SharedEnums.StatusProxy.deleted]
                selectedItems: [root.filterState.status]
                itemLabel: status => root.filterState.statusTitle(status, L10n.language)
                actionText: L10n.tr2("Показать все", "Show all")
                navigation: root.navigation
                onItemTapped: item => root.filterState.setStatus(item)
                onApplied: items => root.filterState.applyStatus(items)
            }

            ItemFilterWidget {
                objectName: "versionSection"
                width: parent.width
                title: L10n.tr2("Версия IP", "IP version")
                items: [SharedEnums.IpVersion.four, SharedEnums.IpVersion.six]
                selectedItems: root.filterState.versions
                itemLabel: version => version === SharedEnums.IpVersion.four ? "IPv4" : "IPv6"
                onItemTapped: item => root.filterState.toggleVersion(item)
            }

            ItemFilterWidget {
                objectName: "typeSection"
                width: parent.width
                title: L10n.tr2("Тип", "Type")
                items: [SharedEnums.IpType.dedicated, SharedEnums.IpType.shared]
                selectedItems: root.filterState.types
                itemLabel: type => root.filterState.typeTitle(type, L10n.language)
                onItemTapped: item => root.filterState.toggleType(item)
            }

            ItemFilterWidget {
                id: createSection

                objectName: "createDateSection"
                width: parent.width
                title: L10n.tr2("Дата создания", "Creation date")
                items: [DateRanges.DateRangeEnum.today, DateRanges.DateRangeEnum.thisWeek,
                        DateRanges.DateRangeEnum.thisMonth]
                selectedItems: root.filterState.createPreset >= 0 ? [root.filterState.createPreset] : []
                itemLabel: preset => root.filterState.presetTitle(preset, L10n.language)
                leadingChipText: root.filterState.createRangeText
                actionText: L10n.tr2("Выбрать дату", "Select date")
                hasAction: true
                onItemTapped: item => root.filterState.tapCreatePreset(item)
                onActionTapped: root.openCalendar(true, createSection.title)
            }

            ItemFilterWidget {
                id: endSection

                objectName: "endDateSection"
                width: parent.width
                title: L10n.tr2("Дата окончания", "End date")
                items: [DateRanges.DateRangeEnum.today, DateRanges.DateRangeEnum.thisWeek,
                        DateRanges.DateRangeEnum.thisMonth]
                selectedItems: root.filterState.endPreset >= 0 ? [root.filterState.endPreset] : []
                itemLabel: preset => root.filterState.presetTitle(preset, L10n.language)
                leadingChipText: root.filterState.endRangeText
                actionText: L10n.tr2("Выбрать дату", "Select date")
                hasAction: true
                onItemTapped: item => root.filterState.tapEndPreset(item)
                onActionTapped: root.openCalendar(false, endSection.title)
            }

            ItemFilterWidget {
                objectName: "ipSection"
                width: parent.width
                visible: root.ipOptions.length > 0
                title: "IP"
                items: root.ipOptions
                selectedItems: root.filterState.ips
                actionText: root.selectText
                hasAction: true
                onItemTapped: item => root.filterState.toggleIp(item)
                onActionTapped: root.openIpSearch()
            }

            ItemFilterWidget {
                objectName: "idSection"
                width: parent.width
                visible: root.idOptions.length > 0
                title: L10n.tr2("ID прокси", "Proxy ID")
                items: root.idOptions
                selectedItems: root.filterState.ids
                actionText: root.selectText
                hasAction: true
                onItemTapped: item => root.filterState.toggleId(item)
                onActionTapped: root.openIdSearch()
            }

            ItemFilterWidget {
                objectName: "portSection"
                width: parent.width
                title: L10n.tr2("Порт", "Port")
                items: root.filterState.ports
                selectedItems: root.filterState.ports
                actionText: root.selectText
                hasAction: true
                onItemTapped: item => root.filterState.togglePort(item)
                onActionTapped: root.openPortEntry()
            }

            ItemFilterWidget {
                objectName: "ordersSection"
                width: parent.width
                visible: root.orderOptions.length > 0
                title: L10n.tr2("Заказы", "Orders")
                items: root.orderOptions
                selectedItems: root.filterState.orders
                actionText: root.selectText
                isMultiSelect: true
                isExcluded: root.filterState.isExcludeOrders
                navigation: root.navigation
                onItemTapped: item => root.filterState.toggleOrder(item)
                onApplied: items => root.filterState.setOrders(items)
                onExcludeTapped: root.filterState.toggleExcludeOrders()
            }

            ItemFilterWidget {
                objectName: "countriesSection"
                width: parent.width
                visible: root.countryOptions.length > 0
                title: L10n.tr2("Страны", "Countries")
                items: root.countryOptions
                selectedItems: root.filterState.countries
                itemLabel: country => country.nameEn
                actionText: root.selectText
                isMultiSelect: true
                isCountryList: true
                isExcluded: root.filterState.isExcludeCountry
                navigation: root.navigation
                onItemTapped: item => root.filterState.toggleCountry(item)
                onApplied: items => root.filterState.setCountries(items)
                onExcludeTapped: root.filterState.toggleExcludeCountry()
            }

            ItemFilterWidget {
                objectName: "tagsSection"
                width: parent.width
                visible: root.tagOptions.length > 0
                title: L10n.tr2("Теги", "Tags")
                items: root.tagOptions
                selectedItems: root.filterState.tags
                itemLabel: tag => tag.value
                visibleCount: 4
                actionText: root.selectText
                isMultiSelect: true
                isExcluded: root.filterState.isExcludeTags
                navigation: root.navigation
                onItemTapped: item => root.filterState.toggleTag(item)
                onApplied: items => root.filterState.setTags(items)
                onExcludeTapped: root.filterState.toggleExcludeTags()
            }

            ItemFilterWidget {
                objectName: "accessIpsSection"
                width: parent.width
                visible: root.accessIpOptions.length > 0
                title: L10n.tr2("Разрешенные IP", "Allowed IPs")
                items: root.accessIpOptions
                selectedItems: root.filterState.accessIps
                itemLabel: address => address.value
                actionText: root.selectText
                isMultiSelect: true
                isExcluded: root.filterState.isExcludeAccessips
                navigation: root.navigation
                onItemTapped: item => root.filterState.toggleAccessIp(item)
                onApplied: items => root.filterState.setAccessIps(items)
                onExcludeTapped: root.filterState.toggleExcludeAccessips()
            }
        }
    }

    DefaultTextButtonWidget {
        objectName: "showProxiesButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing.s12
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        type: ButtonType.primary
        // Qt 6.4's qmllint knows no qint64 property type.
        text: L10n.tr2("Показать прокси (", "Show proxies (") + root.filterState.count + ")" // qmllint disable type
        onTapped: root.showProxies()
    }
}
