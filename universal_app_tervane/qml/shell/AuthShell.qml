import QtQuick
import Tervane.Shell

// The sign-in shell: provides the sign-in store to the sign-in views and the documents page.
Item {
    id: root

    required property var descriptor
    required property ShellScope scope

    objectName: "authShell"

    ShellScope {
        id: shellScope

        shell: "auth"
        parentScope: root.scope
    }

    RouterHost {
        anchors.fill: parent
        pages: root.descriptor.pages
        scope: shellScope
    }
}
