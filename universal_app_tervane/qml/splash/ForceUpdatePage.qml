import QtQuick
import Tervane.Shell
import Tervane.Splash

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/force_update": the update screen over the program's version check. It does not
// read the check's data that the route may carry.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SplashAreaStores areaStores: SplashAreaStores { scope: root.scope }
    readonly property VersionCheckService versionCheck: root.scope ? root.areaStores.versionCheck : null

    objectName: "forceUpdatePage"

    Loader {
        anchors.fill: parent
        active: root.versionCheck !== null
        sourceComponent: ForceUpdateView {
            versionCheck: root.versionCheck
        }
    }
}
