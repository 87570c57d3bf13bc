import QtQuick
import Tervane.Proxy

// A local proxy's row: its compact details and traffic on the card frame, always with the menu
// button and the radio mark.
ProxyListCardWidget {
    id: root

    // LocalProxyModel.
    required property var proxy
    property var trafficBytes: null

    objectName: "localProxyListItem"
    showsSelector: true
    showsMenu: true
    accessibleName: root.proxy.name

    LocalProxyDetail {
        width: parent.width
        proxy: root.proxy
        trafficBytes: root.trafficBytes
        countryCode: root.proxy.countryCode
    }
}
