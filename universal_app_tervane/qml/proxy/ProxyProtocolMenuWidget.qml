import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// The protocols offered for one proxy or for the ticked ones, as a menu.
ActionMenuBottomSheet {
    id: root

    // TypeProxyEnum values.
    property var protocols: []

    signal protocolChosen(int protocol)

    objectName: "protocolMenu"
    hideHandle: FormFactor.isDesktop
    secondGroup: {
        const items = []
        for (let i = 0; i < root.protocols.length; ++i) {
            const protocol = root.protocols[i]
            items.push({ text: ProxyListFormat.protocolMenuLabel(protocol), onTap: () => root.protocolChosen(protocol) })
        }
        return items
    }
}
