import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/local_proxy_form": a route nested under "/my_proxy" on phones (the proxy to edit
// is the push's extra value), a page of the side panel's navigator on the desktop (its arguments).
// Each opening makes a fresh form store, which goes with the page.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ProxyAreaStores areaStores: ProxyAreaStores { scope: root.scope }
    readonly property bool inPanel: root.routeEntry.path === Paths.localProxyForm
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null
    readonly property PanelNavigator panel: root.scope ? root.scope.stores.panel : null
    property LocalProxyFormStore store: null

    function openAuthenticationSheet(): void {
        if (root.inPanel)
            root.panel.showSheet(authenticationSheet, {}, Theme.overlay.barrier)
        else
            root.navigation.showBottomSheet(authenticationSheet, {})
    }

    objectName: "localProxyFormRoutePage"

    Component.onCompleted: {
        const factory = root.scope ? root.areaStores.localProxyFormFactory : null
        if (factory)
            root.store = factory.create(root.routeEntry.extra, root.inPanel, root)
    }
    Component.onDestruction: {
        if (root.store)
            root.store.disposeControllers()
    }

    Component {
        id: authenticationSheet

        LocalProxyAuthenticationSheet {
            store: root.store
            onClosed: {
                if (root.inPanel)
                    root.panel.pop()
                else
                    root.navigation.pop()
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: LocalProxyFormScreen {
            store: root.store
            onOpenAuthenticationSheet: root.openAuthenticationSheet()
        }
    }
}
