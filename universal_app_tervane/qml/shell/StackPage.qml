import QtQuick
import Tervane.Shell

// One page of a router host: a route's page, or a shell frame hosting the pages shown inside it.
// The descriptor of a page that stays on the stack is replaced as the router changes.
Item {
    id: root

    required property var descriptor
    required property ShellScope scope

    readonly property string pageKey: root.descriptor.key

    objectName: "stackPage"

    Loader {
        id: loader

        anchors.fill: parent
        onLoaded: {
            if (root.descriptor.type === "shell")
                loader.item.descriptor = Qt.binding(() => root.descriptor)
        }
        Component.onCompleted: {
            if (root.descriptor.type === "shell")
                loader.setSource(root.descriptor.page, { descriptor: root.descriptor, scope: root.scope })
            else
                loader.setSource(root.descriptor.entry.page, { routeEntry: root.descriptor.entry, scope: root.scope })
        }
    }
}
