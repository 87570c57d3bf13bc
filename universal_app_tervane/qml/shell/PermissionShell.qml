import QtQuick
import Tervane.Shell

// The terms and notification-permission pages in a bare scaffold.
MainScaffoldScreen {
    id: root

    required property var descriptor
    required property ShellScope scope

    objectName: "permissionShell"

    ShellScope {
        id: shellScope

        shell: "permission"
        parentScope: root.scope
    }

    RouterHost {
        anchors.fill: parent
        pages: root.descriptor.pages
        scope: shellScope
    }
}
