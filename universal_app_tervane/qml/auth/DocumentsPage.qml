import QtQuick
import Tervane.Shell
import Tervane.Auth

// The page of "/information": the document named by the route's extra data, from the directory
// store; "Back" returns to the page that opened it.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    property DirectoryStore directory: null
    property NavigationService navigation: null
    readonly property var extra: root.routeEntry.extra || ({})

    objectName: "documentsPage"
    // The shell's objects. A shell's scope is wired to its enclosing one while the pages are
    // built, so a lookup that finds nothing yet is tried again on the next turns.
    function _resolve(attempt: int): void {
        if (!root.scope)
            return
        const directory = root.directory || root.scope.lookup("DirectoryStore")
        const navigation = root.navigation || root.scope.lookup("NavigationService")
        if (directory)
            root.directory = directory
        if (navigation)
            root.navigation = navigation
        if ((!directory || !navigation) && attempt < 20)
            Qt.callLater(root._resolve, attempt + 1)
    }

    Component.onCompleted: root._resolve(0)

    DocumentsScreen {
        anchors.fill: parent
        title: root.extra.title || ""
        contentKey: root.extra.contentKey
        description: root.extra.description || ""
        policyContent: root.directory ? root.directory.policyContent : ""
        agreementContent: root.directory ? root.directory.agreementContent : ""
        onBack: root.navigation.pop()
    }
}
