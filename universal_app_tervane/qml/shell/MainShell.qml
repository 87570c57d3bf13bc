import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The main shell: its stores (the main store first, built at once with its session start), the
// lifecycle reactor under them, and on the desktop the three-column frame around the routed
// content. Leaving it for the sign-in screens disposes its stores.
Item {
    id: root

    required property var descriptor
    required property ShellScope scope

    readonly property MainStore mainStore: shellScope.ready ? shellScope.stores.mainStore : null
    readonly property SessionService session: shellScope.ready ? shellScope.stores.session : null

    objectName: "mainShell"

    ShellScope {
        id: shellScope

        shell: "main"
        parentScope: root.scope
    }

    Loader {
        anchors.fill: parent
        active: root.mainStore !== null
        sourceComponent: FormFactor.isDesktop ? desktopFrame : phoneFrame
    }

    Component {
        id: desktopFrame

        DesktopMainScreen {
            scope: shellScope
            mainStore: root.mainStore
            isGuest: root.session !== null && root.session.isGuest

            FirstFrameWatch {
                id: firstFrame
            }

            // The routed content (the connect tab) comes in the frame after the side bar and the
            // panel: the proxy list's first rows are drawn without waiting for it.
            Loader {
                objectName: "desktopRoutedContent"
                anchors.fill: parent
                active: firstFrame.drawn
                sourceComponent: RouterHost {
                    pages: root.descriptor.pages
                    scope: shellScope
                }
            }
        }
    }

    Component {
        id: phoneFrame

        RouterHost {
            pages: root.descriptor.pages
            scope: shellScope
        }
    }
}
