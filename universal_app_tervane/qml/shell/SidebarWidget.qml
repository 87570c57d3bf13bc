pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Shell

// The desktop navigation column. A guest sees the servers, settings and support entries; anyone
// else also buying, orders and the profile.
Item {
    id: root

    required property MainStore mainStore
    required property bool isGuest
    // The settings store of the main shell, when the program has one.
    property SettingsStore settingsStore: null

    readonly property var items: NavigationEntries.sidebarItems(root.isGuest)

    objectName: "sidebar"
    implicitWidth: column.implicitWidth + 28
    implicitHeight: column.implicitHeight + 26

    function routeFor(index: int): string {
        switch (index) {
        case NavigationEntries.homeBar:
            return Paths.homeDesktop
        case NavigationEntries.subscriptionsBar:
            return Paths.createOrder
        case NavigationEntries.ordersBar:
            return Paths.ordersDesktop
        case NavigationEntries.settingsDesktop:
            // The settings store picks its default block and names that block's route.
            if (root.settingsStore) {
                root.settingsStore.selectDefaultSettingsBlock()
                return root.settingsStore.selectedBlockRoute
            }
            return NavigationEntries.entries[index].route
        case NavigationEntries.personalSettings:
            if (root.settingsStore)
                root.settingsStore.selectDefaultPersonalBlock()
            return Paths.operations
        }
        return NavigationEntries.entries[index].route
    }

    Column {
        id: column

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -1
        spacing: Theme.spacing.s10

        Repeater {
            model: root.items

            NavBarCell {
                required property int modelData

                entryIndex: modelData
                selected: NavigationEntries.entries[modelData].tabIndex === root.mainStore.indexNavBar
                onTapped: root.mainStore.switchTab(NavigationEntries.entries[modelData].tabIndex,
                                                   root.routeFor(modelData))
            }
        }
    }
}
