import QtQuick

// Remembers the last item of the window that had the keyboard focus (the window's own root
// aside), so that an overlay knows which control opened it even after the page under it has
// given the focus up.
QtObject {
    id: root

    // The window (a Window or a plain QQuickWindow, which QML's Window type does not take), so
    // the linter cannot check what is read of it.
    required property QtObject window
    property Item last: null
    // The last one outside every overlay: the control on a page that a sheet's action came from.
    property Item lastOnPage: null

    function _inOverlay(item: Item): bool {
        for (let current = item; current; current = current.parent) {
            if (current.isOverlayFocusScope === true)
                return true
        }
        return false
    }

    readonly property Connections _watch: Connections {
        target: root.window

        function onActiveFocusItemChanged(): void {
            const item = root.window.activeFocusItem // qmllint disable type
            if (item === null || item === root.window.contentItem)
                return
            root.last = item
            if (!root._inOverlay(item))
                root.lastOnPage = item
        }
    }

    // Gives the focus back to `item` once the overlay over it has gone and its page takes keys
    // again; nothing when the item went away meanwhile.
    function restore(item: Item): void {
        // Qt 6.4's qmllint reads Qt.callLater as a value, not a method.
        Qt.callLater(() => { // qmllint disable type
            if (item && item.visible && item.enabled)
                item.forceActiveFocus(Qt.OtherFocusReason)
        })
    }
}
