import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of the main tabs: on phones the tab inside the phone frame with the bottom bar, on the
// desktop the tab as it is.
Item {
    id: root

    required property var descriptor
    required property ShellScope scope

    readonly property MainStore mainStore: shellScope.ready ? shellScope.stores.mainStore : null
    readonly property SessionService session: shellScope.ready ? shellScope.stores.session : null

    objectName: "mainTabShell"

    ShellScope {
        id: shellScope

        shell: "mainTab"
        parentScope: root.scope
    }

    Loader {
        anchors.fill: parent
        active: root.mainStore !== null
        sourceComponent: FormFactor.isDesktop ? desktopTab : phoneTab
    }

    Component {
        id: desktopTab

        RouterHost {
            pages: root.descriptor.pages
            scope: shellScope
        }
    }

    Component {
        id: phoneTab

        PhoneMainScreen {
            scope: shellScope
            mainStore: root.mainStore
            isGuest: root.session !== null && root.session.isGuest

            RouterHost {
                anchors.fill: parent
                pages: root.descriptor.pages
                scope: shellScope
            }
        }
    }
}
