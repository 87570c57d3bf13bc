import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// Hosts the pages of one navigator: keeps a stack view in step with the router's page list,
// pushing and popping only what changed, so covered pages keep their state. On phones pages fade
// or slide as their route says; on the desktop every change is instant.
StackView {
    id: root

    required property var pages
    required property ShellScope scope

    property string _transition: "instant"
    // A shell's host is built while its scope is still being wired to the enclosing one: pages
    // wait for the scope, so each finds its stores as it is created.
    readonly property bool _scopeReady: root.scope !== null && root.scope.ready

    objectName: "routerHost"
    clip: true

    function _operation(transition: string, animated: int): int {
        root._transition = transition
        return transition === "instant" ? StackView.Immediate : animated
    }

    function _props(descriptor: var): var {
        return { descriptor: descriptor, scope: root.scope }
    }

    function sync(): void {
        if (!root._scopeReady)
            return
        const next = root.pages || []
        let common = 0
        while (common < root.depth && common < next.length
               && root.get(common, StackView.ForceLoad).pageKey === next[common].key)
            ++common
        for (let i = 0; i < common; ++i)
            root.get(i, StackView.ForceLoad).descriptor = next[i]
        if (common === root.depth && common === next.length)
            return
        if (common === root.depth) {
            // Only additions: every page but the last appears at once.
            for (let i = common; i < next.length; ++i)
                root.push(pageComponent, root._props(next[i]),
                          i === next.length - 1 ? root._operation(next[i].transition, StackView.PushTransition)
                                                : StackView.Immediate)
            return
        }
        if (common === next.length) {
            const leaving = root.get(root.depth - 1, StackView.ForceLoad).descriptor
            const operation = root.depth === common + 1 ? root._operation(leaving.transition, StackView.PopTransition)
                                                      : StackView.Immediate
            if (common === 0)
                root.clear(StackView.Immediate)
            else
                root.pop(root.get(common - 1, StackView.ForceLoad), operation)
            return
        }
        // Pages replaced: drop what differs, then build the new ones.
        if (common === 0)
            root.replace(null, pageComponent, root._props(next[0]),
                         next.length === 1 ? root._operation(next[0].transition, StackView.ReplaceTransition)
                                           : StackView.Immediate)
        else
            root.pop(root.get(common - 1, StackView.ForceLoad), StackView.Immediate)
        for (let i = common === 0 ? 1 : common; i < next.length; ++i)
            root.push(pageComponent, root._props(next[i]),
                      i === next.length - 1 ? root._operation(next[i].transition, StackView.PushTransition)
                                            : StackView.Immediate)
    }

    onPagesChanged: root.sync()
    on_ScopeReadyChanged: root.sync()
    Component.onCompleted: root.sync()

    Component {
        id: pageComponent

        StackPage {}
    }

    pushEnter: root._transition === "slide" ? slideIn : fadeIn
    pushExit: root._transition === "slide" ? slideOutLeft : fadeOut
    popEnter: root._transition === "slide" ? slideInRight : fadeInBack
    popExit: root._transition === "slide" ? slideOutRight : fadeOutBack
    replaceEnter: root.pushEnter
    replaceExit: root.pushExit

    // Fade-through: 320 ms forward, 220 ms back.
    Transition {
        id: fadeIn
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic }
    }
    Transition {
        id: fadeOut
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 320; easing.type: Easing.InCubic }
    }
    Transition {
        id: fadeInBack
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
    }
    Transition {
        id: fadeOutBack
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 220; easing.type: Easing.InCubic }
    }
    // Horizontal shared axis: 300 ms forward, 250 ms back.
    Transition {
        id: slideIn
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 30; to: 0; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
        }
    }
    Transition {
        id: slideOutLeft
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: -30; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 }
        }
    }
    Transition {
        id: slideInRight
        ParallelAnimation {
            NumberAnimation { property: "x"; from: -30; to: 0; duration: 250; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 }
        }
    }
    Transition {
        id: slideOutRight
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: 30; duration: 250; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 250 }
        }
    }
}
