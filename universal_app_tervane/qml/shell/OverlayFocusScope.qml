import QtQuick

// The keyboard frame of one overlay (sheet, dialog, window sheet): when it opens the focus moves
// to its first control (or to the overlay itself when it has none); Tab and Shift+Tab go round
// its controls only; Escape asks to close it; no key pressed inside it reaches anything else;
// when it goes the focus returns to `opener`. An overlay with another one over it is disabled by
// its owner and keeps nothing.
FocusScope {
    id: root

    required property FocusHistory focusHistory
    // The control that had the focus when the overlay opened.
    property Item opener: null
    // Whether the overlay stands in its place: until it does the overlay itself holds the keys,
    // then its first control takes the focus.
    property bool settled: true

    signal escapePressed()

    function takeFocus(): void {
        root.forceActiveFocus(Qt.PopupFocusReason)
        const first = root._firstStop()
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    function _firstStop(): Item {
        const first = root.nextItemInFocusChain(true)
        return first && first !== root && root._contains(first) ? first : null
    }

    function _lastStop(): Item {
        let last = root._firstStop()
        for (let next = last, steps = 0; next && steps < 1000; ++steps) {
            next = next.nextItemInFocusChain(true)
            if (!next || next === root || !root._contains(next) || next === root._firstStop())
                break
            last = next
        }
        return last
    }

    // The focus left the overlay by Tab or Shift+Tab: it comes back in at the other end.
    function _focusLeft(): void {
        const first = root._firstStop()
        const last = root._lastStop()
        const target = root._lastInside === last ? first : last
        if (target)
            target.forceActiveFocus(root._lastInside === last ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        else
            root.forceActiveFocus(Qt.PopupFocusReason)
    }

    property Item _lastInside: null

    Connections {
        target: root.enabled && root.Window.window ? root.Window.window : null

        function onActiveFocusItemChanged(): void {
            const item = root.Window.window.activeFocusItem
            if (item === null || item === root.Window.window.contentItem)
                return
            if (root._contains(item))
                root._lastInside = item
            else if (root._inOtherOverlay(item))
                root._lastInside = null
            else if (root._lastInside !== null
                     && (root._lastInside === root._firstStop() || root._lastInside === root._lastStop()))
                root._focusLeft()
        }
    }

    // Marks the overlays for one another: focus that moves into another overlay (a dialog over a
    // panel's sheet) is not pulled back.
    readonly property bool isOverlayFocusScope: true

    function _inOtherOverlay(item: Item): bool {
        for (let current = item; current; current = current.parent) {
            if (current !== root && current.isOverlayFocusScope === true)
                return true
        }
        return false
    }

    function _contains(item: Item): bool {
        for (let current = item; current; current = current.parent) {
            if (current === root)
                return true
        }
        return false
    }

    Keys.onEscapePressed: (event) => {
        event.accepted = true
        root.escapePressed()
    }
    // Whatever the overlay's controls leave goes no further.
    Keys.onPressed: (event) => event.accepted = true

    Component.onCompleted: {
        root.opener = root.focusHistory.last
        if (!root.settled) {
            root.forceActiveFocus(Qt.PopupFocusReason)
            return
        }
        // Once the content has been built.
        // Qt 6.4's qmllint reads Qt.callLater as a value, not a method.
        Qt.callLater(root.takeFocus) // qmllint disable type
    }
    onSettledChanged: {
        if (root.settled && root.enabled)
            root.takeFocus()
    }
    Component.onDestruction: root.focusHistory.restore(root.opener)
}
