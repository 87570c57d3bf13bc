import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// The renewal periods as a menu. The period already chosen (when given) is grey and inert; with a
// disconnect action and a period chosen, "Disconnect" ends the list.
ActionMenuBottomSheet {
    id: root

    // Days; -1 when none is given.
    property int currentPeriod: -1
    property bool hasDisconnect: false

    signal periodChosen(int days)
    signal disconnectTapped()

    readonly property TextStyle inertStyle: TextStyle {
        family: Theme.text.text13SemiBold.family
        size: Theme.text.text13SemiBold.size
        weight: Theme.text.text13SemiBold.weight
        height: Theme.text.text13SemiBold.height
        color: Theme.foreground.tertiary
    }

    objectName: "periodMenu"
    hideHandle: FormFactor.isDesktop
    secondGroup: {
        const items = []
        const periods = ProxyListFormat.periods()
        for (let i = 0; i < periods.length; ++i) {
            const days = periods[i]
            const text = ProxyListFormat.periodLabel(days, L10n.language)
            items.push(days === root.currentPeriod ? { text: text, onTap: null, textStyle: root.inertStyle }
                                                   : { text: text, onTap: () => root.periodChosen(days) })
        }
        if (root.hasDisconnect && root.currentPeriod > 0)
            items.push({ text: L10n.tr2("Отключить", "Disconnect"), onTap: () => root.disconnectTapped() })
        return items
    }
}
