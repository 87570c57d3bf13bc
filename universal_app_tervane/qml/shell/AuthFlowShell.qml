import QtQuick
import Tervane.Controls
import Tervane.Shell

// The sign-in views' frame around the current view.
Rectangle {
    id: root

    required property var descriptor
    required property ShellScope scope

    objectName: "authFlowShell"
    color: Theme.background.page

    ShellScope {
        id: shellScope

        shell: "authFlow"
        parentScope: root.scope
    }

    RouterHost {
        anchors.fill: parent
        pages: root.descriptor.pages
        scope: shellScope
    }
}
