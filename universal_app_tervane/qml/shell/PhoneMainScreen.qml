import QtQuick
import Tervane.Controls
import Tervane.Shell

// The phone frame of the main tabs: the page with the bottom bar laid over it along the bottom
// edge, in the glass panel.
GlassPanel {
    id: root

    required property ShellScope scope
    required property MainStore mainStore
    required property bool isGuest
    default property alias child: contentSlot.data

    objectName: "phoneMainScreen"
    topRadius: 14
    bottomRadius: 14

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: NavigationEntries.entries[Math.max(0, Math.min(7, root.mainStore.indexNavBar))].showBackground
        isMobileBackground: true

        Item {
            id: contentSlot

            anchors.fill: parent
        }

        BottomBarWidget {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            mainStore: root.mainStore
            isGuest: root.isGuest
            directoryStore: root.scope.stores.directoryStore
            settingsStore: root.scope.stores.settingsStore
        }
    }
}
