import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// The action menu of one purchased proxy (long titles, with notes and details) or of all of them
// (short titles, with "Add proxy"). It reports the choice; the opener closes it and routes it.
ActionMenuBottomSheet {
    id: root

    property bool isForAllProxy: true

    signal actionChosen(int action)
    signal addProxyTapped()

    function _item(action: int): var {
        return { text: ProxyListFormat.actionTitle(action, root.isForAllProxy, L10n.language),
                 onTap: () => root.actionChosen(action) }
    }

    objectName: "actionProxyMenu"
    hideHandle: FormFactor.isDesktop
    firstGroup: root.isForAllProxy
                ? [{ text: L10n.tr2("Добавить прокси", "Add proxy"), onTap: () => root.addProxyTapped() }]
                : [root._item(ProxyListFormat.notes)]
    secondGroup: [root._item(ProxyListFormat.changeType), root._item(ProxyListFormat.autoExtend),
                  root._item(ProxyListFormat.extend)]
    thirdGroup: root.isForAllProxy ? [] : [root._item(ProxyListFormat.moreDetails)]
}
