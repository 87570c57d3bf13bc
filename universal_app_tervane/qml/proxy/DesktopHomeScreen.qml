import QtQuick
import Tervane.Controls
import Tervane.Shell

// The connect tab on the desktop: one column 376 wide, centred at the top, that scrolls.
Flickable {
    id: root

    required property ProxyStore store
    property DirectoryStore directoryStore: null
    // The developer strip under the button.
    property DebugStore debugStore: null
    property NavigationService navigation: null

    signal openProxyList()
    signal openLocalProxyForm()
    signal openBuying()

    objectName: "desktopHomeScreen"
    contentWidth: width
    contentHeight: column.implicitHeight + 28
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        x: Math.max(0, (root.width - width) / 2)
        y: 14
        width: 376

        Item { width: 1; height: 50 }

        ShowIpWidget {
            width: parent.width
            store: root.store
            directoryStore: root.directoryStore
        }

        Item { width: 1; height: 40 }

        ConnectButton {
            anchors.horizontalCenter: parent.horizontalCenter
            stateProxy: root.store.stateProxy
            onTapped: root.store.onTapMainButton()
        }

        DebugStripSlot {
            width: parent.width
            debugStore: root.debugStore
            proxyStore: root.store
            navigation: root.navigation
        }

        Item { width: 1; height: 20 }

        CurrentProxyWidget {
            width: parent.width
            store: root.store
            directoryStore: root.directoryStore
            isMobile: false
            onOpenProxyList: root.openProxyList()
            onOpenLocalProxyForm: root.openLocalProxyForm()
            onOpenBuying: root.openBuying()
        }
    }
}
