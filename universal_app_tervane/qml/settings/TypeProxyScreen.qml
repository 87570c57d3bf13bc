import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// "/type_proxy": the default protocol, one row per protocol in upper case. A tap on another row
// makes it the default; the current row does nothing.
SettingsPageFrame {
    id: root

    required property SettingsStore store

    objectName: "typeProxyScreen"
    title: L10n.tr2("Тип прокси", "Proxy type")
    pageContent: SettingsRadioList {
        id: list

        readonly property var protocols: SettingsScreensFormat.typeProxyRows()

        rows: list.protocols.map(protocol => ({ key: protocol.label, title: protocol.label,
                                                selected: protocol.value === root.store.typeProxy }))
        onRowTapped: index => {
            const value = list.protocols[index].value
            if (value !== root.store.typeProxy)
                root.store.changeProtocol(value)
        }
    }
}
