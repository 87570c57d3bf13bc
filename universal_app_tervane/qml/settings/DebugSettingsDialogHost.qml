import QtQuick
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// Opens the developer dialog whenever its logo store asks for it (five quick taps), through the
// navigation's dialogs; the view that counts the taps holds one of these beside its logo store.
QtObject {
    id: root

    // LogoStore, DebugStore and NavigationService.
    property LogoStore logoStore: null
    property DebugStore debugStore: null
    property NavigationService navigation: null

    property int _openId: -1

    function show(): void {
        if (root._openId >= 0)
            return
        // Nothing to show it with: let the logo store count taps again.
        if (root.navigation === null || root.debugStore === null) {
            root.logoStore.closeDialog()
            return
        }
        root._openId = root.navigation.showAlertDialog(dialog, {}, true)
    }

    function close(): void {
        if (root._openId < 0)
            return
        const id = root._openId
        root._openId = -1
        root.navigation.overlays.close(id)
    }

    // The dialog goes with its opener (a splash that moves on while it is open): left behind, it
    // would have no store and no one to close it.
    Component.onDestruction: {
        if (root.navigation !== null)
            root.close()
    }

    readonly property Connections _watch: Connections {
        target: root.logoStore

        function onIsDialogOpenChanged(): void {
            if (root.logoStore.isDialogOpen)
                root.show()
            else
                root._openId = -1
        }
    }

    readonly property Component _dialog: Component {
        id: dialog

        DebugSettingsDialog {
            logoStore: root.logoStore
            debugStore: root.debugStore
            onCloseRequested: root.close()
        }
    }
}
