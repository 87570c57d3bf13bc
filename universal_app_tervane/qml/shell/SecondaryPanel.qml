import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The desktop panel beside the routed content; what it shows, its padding and its width follow the
// selected entry. A panel with nothing in it still takes its width.
Item {
    id: root

    required property ShellScope scope
    required property int indexNavBar

    // Padding (left, top, right, bottom) and width per entry; any other index shows nothing.
    readonly property var layout: {
        switch (root.indexNavBar) {
        case NavigationEntries.homeBar: return { padding: [12, 14, 0, 0], width: 388 }
        case NavigationEntries.subscriptionsBar: return { padding: [12, 12, 8, 0], width: 388 }
        case NavigationEntries.balanceBar: return { padding: [12, 12, 12, 0], width: 376 }
        case NavigationEntries.personalSettings: return { padding: [12, 14, 18, 14], width: 376 }
        case NavigationEntries.settingsDesktop: return { padding: [12, 14, 18, 14], width: 376 }
        case NavigationEntries.chatBar: return { padding: [12, 12, 12, 0], width: 376 }
        }
        return { padding: [0, 0, 0, 0], width: 376 }
    }
    readonly property RootView app: root.scope.stores.rootView

    objectName: "secondaryPanel"
    width: root.layout.width

    Loader {
        id: content

        objectName: "secondaryPanelContent"
        x: root.layout.padding[0]
        y: root.layout.padding[1]
        width: parent.width - root.layout.padding[0] - root.layout.padding[2]
        height: parent.height - root.layout.padding[1] - root.layout.padding[3]
        sourceComponent: {
            switch (root.indexNavBar) {
            case NavigationEntries.homeBar: return panelNavigator
            case NavigationEntries.subscriptionsBar: return subscriptions
            case NavigationEntries.balanceBar: return balanceHeader
            case NavigationEntries.personalSettings: return personal
            case NavigationEntries.settingsDesktop: return settingsHub
            case NavigationEntries.chatBar: return tickets
            }
            return null
        }
    }

    Component {
        id: panelNavigator

        PanelNavigatorView {
            scope: root.scope
        }
    }

    // The buying screen, through the billing hook.
    Component {
        id: subscriptions

        PanelPage {
            scope: root.scope
            page: root.app ? root.app.subscriptionsPanelPage : ""
            name: Paths.subscriptions
        }
    }

    // The balance header, through the billing hook.
    Component {
        id: balanceHeader

        PanelPage {
            scope: root.scope
            page: root.app ? root.app.balanceHeaderPage : ""
            name: Paths.balance
        }
    }

    // The desktop personal cabinet.
    Component {
        id: personal

        PanelPage {
            scope: root.scope
            page: root.app ? root.app.sidePanelPage("personalSettings") : ""
            name: Paths.operations
        }
    }

    // The settings hub, aligned to the top.
    Component {
        id: settingsHub

        PanelPage {
            scope: root.scope
            page: root.app ? root.app.sidePanelPage("settingsDesktop") : ""
            name: Paths.settings
        }
    }

    // The desktop tickets panel.
    Component {
        id: tickets

        PanelPage {
            scope: root.scope
            page: root.app ? root.app.sidePanelPage("chatBar") : ""
            name: Paths.jivoChat
        }
    }
}
