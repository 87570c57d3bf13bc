import QtQuick
import Tervane.Shell

// The side panel's own navigator beside the connect tab: it starts at "/my_proxy" each time it
// appears, and its sheets cover the panel column only.
Item {
    id: root

    required property ShellScope scope

    readonly property PanelNavigator panel: root.scope.stores.panel

    objectName: "panelNavigator"
    clip: true
    // Focus moves between the panel's controls and stops at its edges.
    activeFocusOnTab: false

    // The control each open page was reached from, so that going back returns the focus to it.
    property var _openers: []

    function _followPages(): void {
        const depth = root.panel.pages.length
        if (depth > root._openers.length) {
            while (root._openers.length < depth)
                root._openers.push(root._openers.length === 0 ? null : focusHistory.lastOnPage)
            // The new page takes the keyboard: its first control, once it has been built.
            Qt.callLater(root._focusTopPage)
        } else if (depth < root._openers.length) {
            const opener = root._openers[depth]
            root._openers = root._openers.slice(0, depth)
            focusHistory.restore(opener)
        }
    }

    function _focusTopPage(): void {
        const first = host.nextItemInFocusChain(true)
        for (let item = first; item; item = item.parent) {
            if (item === host) {
                if (root._openers.length > 1)
                    first.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    Component.onCompleted: {
        root.panel.attach()
        root._followPages()
    }
    Component.onDestruction: root.panel.detach()

    // Escape goes back from a page opened in the panel, as its back link does.
    Keys.onEscapePressed: (event) => {
        event.accepted = root.panel.canPop
        if (root.panel.canPop)
            root.panel.pop()
    }

    FocusHistory {
        id: focusHistory

        window: root.Window.window
    }

    Connections {
        target: root.panel

        function onPagesChanged(): void {
            root._followPages()
        }
    }

    RouterHost {
        id: host

        anchors.fill: parent
        // Under an open sheet the panel's page takes no keys and is no stop of the keyboard walk.
        enabled: root.panel.sheets.count === 0
        pages: root.panel.pages
        scope: root.scope
    }

    OverlaySheets {
        anchors.fill: parent
        model: root.panel.sheets
    }
}
