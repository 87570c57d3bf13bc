import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of "/force_update": the update screen over the program's version check. It does not
// read the check's data that the route may carry.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property VersionCheckService versionCheck: root.scope ? root.scope.stores.versionCheck : null

    objectName: "forceUpdatePage"

    Loader {
        anchors.fill: parent
        active: root.versionCheck !== null
        sourceComponent: ForceUpdateView {
            versionCheck: root.versionCheck
        }
    }
}
