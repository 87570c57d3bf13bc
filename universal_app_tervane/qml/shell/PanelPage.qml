import QtQuick
import Tervane.Shell

// One fixed content of the side panel: a route page component shown with the main shell's scope.
// Contents that are not part of the program yet show the placeholder page with their name.
Loader {
    id: root

    required property ShellScope scope
    property string page: ""
    property string name: ""

    // The content stands on no router's stack: its entry has only its name, as path and name.
    property routeEntry entry

    objectName: "panelPage"
    Component.onCompleted: {
        root.entry.path = root.name
        root.entry.name = root.name
        root.setSource(root.page !== "" ? root.page : "qrc:/Tervane/Shell/PlaceholderPage.qml",
                       { routeEntry: root.entry, scope: root.scope })
    }
}
