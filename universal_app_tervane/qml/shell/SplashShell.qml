import QtQuick
import Tervane.Shell

// The splash shell: its splash store is built with it, which starts the splash flow.
Item {
    id: root

    required property var descriptor
    required property ShellScope scope

    objectName: "splashShell"

    ShellScope {
        id: shellScope

        shell: "splash"
        parentScope: root.scope
    }

    RouterHost {
        anchors.fill: parent
        pages: root.descriptor.pages
        scope: shellScope
    }
}
