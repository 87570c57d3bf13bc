import QtQuick
import Tervane.Controls
import Tervane.Shell

// Opens the proxy list's menus where the layout wants them: on the desktop as sheets of the side
// panel over a 60 % black barrier, on phones as modal bottom sheets. Keeps the id of the sheet it
// opened, so closing never pops a page.
QtObject {
    id: root

    property PanelNavigator panel: null
    property NavigationService navigation: null

    property int _openId: -1

    function open(component: Component, properties: var): void {
        root.close()
        if (FormFactor.isDesktop) {
            if (root.panel)
                root._openId = root.panel.showSheet(component, properties || {}, Theme.overlay.barrier)
        } else if (root.navigation) {
            root._openId = root.navigation.showBottomSheet(component, properties || {})
        }
    }

    function close(): void {
        if (root._openId < 0)
            return
        const id = root._openId
        root._openId = -1
        if (FormFactor.isDesktop) {
            if (root.panel)
                root.panel.sheets.close(id)
        } else if (root.navigation) {
            root.navigation.overlays.close(id)
        }
    }
}
