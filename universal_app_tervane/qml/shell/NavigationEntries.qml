pragma Singleton
import QtQml
import Tervane.Controls
import Tervane.Shell

// The navigation entries of the main shell, in index order (the selected one is the main store's
// indexNavBar), and which entries each bar shows.
QtObject {
    id: root

    readonly property int homeBar: 0
    readonly property int subscriptionsBar: 1
    readonly property int ordersBar: 2
    readonly property int settingsBar: 3
    readonly property int balanceBar: 4
    readonly property int personalSettings: 5
    readonly property int settingsDesktop: 6
    readonly property int chatBar: 7

    readonly property var entries: [
        { name: "homeBar", selectedIcon: "assets/icons/serversFilled.svg", icon: "assets/icons/servers.svg",
          tabIndex: 0, route: Paths.home, showBackground: true },
        { name: "subscriptionsBar", selectedIcon: "assets/icons/walletFilled.svg", icon: "assets/icons/wallet.svg",
          tabIndex: 1, route: Paths.subscriptions, showBackground: false },
        { name: "ordersBar", selectedIcon: "assets/icons/ordersFilled.svg", icon: "assets/icons/orders.svg",
          tabIndex: 2, route: Paths.orders, showBackground: false },
        { name: "settingsBar", selectedIcon: "assets/icons/gearFilled.svg", icon: "assets/icons/gear.svg",
          tabIndex: 3, route: Paths.settings, showBackground: false },
        { name: "balanceBar", selectedIcon: "assets/icons/walletSimple.svg", icon: "assets/icons/walletSimple.svg",
          tabIndex: 4, route: Paths.balance, showBackground: false },
        { name: "personalSettings", selectedIcon: "assets/icons/color_person.svg", icon: "assets/icons/person.svg",
          tabIndex: 5, route: Paths.operations, showBackground: false },
        { name: "settingsDesktop", selectedIcon: "assets/icons/gearFilled.svg", icon: "assets/icons/gear.svg",
          tabIndex: 6, route: Paths.typeProxy, showBackground: false },
        { name: "chatBar", selectedIcon: "assets/icons/color_chat.svg", icon: "assets/icons/chat.svg",
          tabIndex: 7, route: Paths.jivoChat, showBackground: false }
    ]

    function label(index: int): string {
        switch (index) {
        case root.homeBar: return L10n.tr2("Серверы", "Servers")
        case root.subscriptionsBar: return L10n.tr2("Купить", "Buy")
        case root.ordersBar: return L10n.tr2("Заказы", "Orders")
        case root.settingsBar: return L10n.tr2("Настройки", "Settings")
        case root.balanceBar: return L10n.tr2("Баланс", "Balance")
        case root.personalSettings: return L10n.tr2("Профиль", "Profile")
        case root.settingsDesktop: return L10n.tr2("Настройки", "Settings")
        case root.chatBar: return L10n.tr2("Поддержка", "Support")
        }
        return ""
    }

    // The phone bar's entries.
    function bottomBarItems(isGuest: bool): var {
        return isGuest ? [root.homeBar, root.settingsBar, root.chatBar]
                       : [root.homeBar, root.subscriptionsBar, root.ordersBar, root.settingsBar, root.chatBar]
    }

    // The desktop side bar's entries.
    function sidebarItems(isGuest: bool): var {
        return isGuest ? [root.homeBar, root.settingsDesktop, root.chatBar]
                       : [root.homeBar, root.subscriptionsBar, root.ordersBar, root.settingsDesktop,
                          root.personalSettings, root.chatBar]
    }
}
