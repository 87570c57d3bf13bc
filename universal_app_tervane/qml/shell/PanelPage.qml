import QtQuick
import Tervane.Shell

// One fixed content of the side panel: a route page component shown with the main shell's scope.
// Contents that are not part of the program yet show the placeholder page with their name.
Loader {
    id: root

    required property ShellScope scope
    property string page: ""
    property string name: ""

    objectName: "panelPage"
    Component.onCompleted: root.setSource(root.page !== "" ? root.page : "qrc:/Tervane/Shell/PlaceholderPage.qml",
                                          { routeEntry: { path: root.name, name: root.name, extra: null },
                                            scope: root.scope })
}
