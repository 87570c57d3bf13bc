import QtQuick
import Tervane.Controls
import Tervane.Proxy

// A purchased proxy's row: its compact details (with today's traffic when given) on the card
// frame. The menu button shows only when the list gives the row a menu.
ProxyListCardWidget {
    id: root

    // ProxyModel.
    required property var proxy
    // DirectoryStore.countriesList.
    property var countries: null
    // Today's traffic in bytes, or null for a row without traffic.
    property var trafficBytes: null
    // The time the days left count from: the proxy store's minute clock (null: the formatter's clock).
    property var now: null
    property bool hasMenu: false

    objectName: "proxyListItem"
    showsMenu: root.hasMenu
    accessibleName: root.proxy.ip

    ProxyDetail {
        width: parent.width
        proxy: root.proxy
        countries: root.countries
        trafficBytes: root.trafficBytes
        now: root.now
    }
}
