import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// HTTP or SOCKS5; a tap reports the protocol, the owner moves the selection.
GroupButtonsWidget {
    id: root

    // A TypeProxyEnum.
    property int protocol: SharedEnums.TypeProxyEnum.http

    signal protocolChosen(int protocol)

    objectName: "localProxyProtocolSelector"
    labels: ["HTTP", "SOCKS5"]
    selectedIndex: ProxyDetailsFormat.protocolIndex(root.protocol)
    onActivated: index => root.protocolChosen(ProxyDetailsFormat.protocolAt(index))
}
