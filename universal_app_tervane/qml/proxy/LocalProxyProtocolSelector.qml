import QtQuick
import Tervane.Controls
import Tervane.Proxy

// HTTP or SOCKS5; a tap reports the protocol, the owner moves the selection.
GroupButtonsWidget {
    id: root

    // A TypeProxyEnum.
    property int protocol: 0

    signal protocolChosen(int protocol)

    objectName: "localProxyProtocolSelector"
    labels: ["HTTP", "SOCKS5"]
    selectedIndex: ProxyDetailsFormat.protocolIndex(root.protocol)
    onActivated: index => root.protocolChosen(ProxyDetailsFormat.protocolAt(index))
}
