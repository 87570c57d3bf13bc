import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// The connect tab on phones: the logo bar over a body that scrolls and is at least as tall as
// the screen.
Item {
    id: root

    required property ProxyStore store
    property DirectoryStore directoryStore: null
    // The developer strip under the button and the developer dialog of the logo, whose store the
    // factory makes.
    property DebugStore debugStore: null
    property NavigationService navigation: null
    property LogoStoreFactory logoStoreFactory: null

    signal openProxyList()
    signal openLocalProxyForm()
    signal openBuying()

    objectName: "mobileHomeScreen"

    Item {
        id: appBar

        width: parent.width
        height: 44

        LogoWidget {
            anchors.centerIn: parent
            logoWidth: 130
            logoStoreFactory: root.logoStoreFactory
            debugStore: root.debugStore
            navigation: root.navigation
        }
    }

    Flickable {
        id: body

        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            width: body.width

            Item { width: 1; height: 70 }

            ShowIpWidget {
                width: parent.width
                store: root.store
                directoryStore: root.directoryStore
            }

            Item { width: 1; height: 40 }

            // Looks disabled during the first load; the store still decides what a tap does.
            ConnectButton {
                anchors.horizontalCenter: parent.horizontalCenter
                stateProxy: root.store.isInitProxy ? ProxyState.stateDisabled : root.store.stateProxy
                onTapped: root.store.onTapMainButton()
            }

            DebugStripSlot {
                width: parent.width
                debugStore: root.debugStore
                proxyStore: root.store
                navigation: root.navigation
            }

            Item { width: 1; height: 70 }

            CurrentProxyWidget {
                width: parent.width
                store: root.store
                directoryStore: root.directoryStore
                isMobile: true
                onOpenProxyList: root.openProxyList()
                onOpenLocalProxyForm: root.openLocalProxyForm()
                onOpenBuying: root.openBuying()
            }

            Item { width: 1; height: 120 }
        }
    }
}
