import QtQuick
import Tervane.Controls
import Tervane.Shell

// The desktop frame of the main shell: the side bar, the secondary panel of the selected entry
// and the routed content, side by side, 24 pixels below the top edge.
MainScaffoldScreen {
    id: root

    required property ShellScope scope
    required property MainStore mainStore
    required property bool isGuest
    default property alias child: contentSlot.data

    objectName: "desktopMainScreen"
    showBackground: true
    isMobileBackground: false

    Row {
        anchors.fill: parent
        anchors.topMargin: Theme.spacing.s24

        SidebarWidget {
            id: sidebar

            height: parent.height
            mainStore: root.mainStore
            isGuest: root.isGuest
            settingsStore: root.scope.stores.settingsStore
        }

        SecondaryPanel {
            id: panel

            height: parent.height
            scope: root.scope
            indexNavBar: root.mainStore.indexNavBar
        }

        Item {
            id: contentSlot

            objectName: "desktopContent"
            width: parent.width - sidebar.width - panel.width
            height: parent.height
        }
    }
}
