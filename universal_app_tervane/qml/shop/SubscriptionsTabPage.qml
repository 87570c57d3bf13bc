import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// The page of the buy tab, "/subsriptions": the product list on phones; on the desktop the
// checkout, with the product list in the side panel.
Loader {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    objectName: "subscriptionsTabPage"
    Component.onCompleted: root.setSource(FormFactor.isDesktop ? "CreateOrderRoutePage.qml" : "SubscriptionsRoutePage.qml",
                                          { routeEntry: root.routeEntry, scope: root.scope })
}
