import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// The page of "/jivo_chat" over the main shell's stores. Only the desktop workspace needs the
// tickets store; looking it up builds it and starts loading the tickets.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property QtObject ticketsStore: root.scope && FormFactor.isDesktop ? root.scope.lookup("TicketsStore") : null
    readonly property QtObject directoryStore: root.scope ? root.scope.lookup("DirectoryStore") : null
    readonly property QtObject settingsStore: root.scope ? root.scope.lookup("SettingsStore") : null
    readonly property QtObject rootView: root.scope ? root.scope.lookup("RootView") : null
    readonly property QtObject navigation: root.scope ? root.scope.lookup("NavigationService") : null

    objectName: "contactChatRoutePage"

    Loader {
        anchors.fill: parent
        active: FormFactor.isDesktop ? root.ticketsStore !== null : root.directoryStore !== null
        sourceComponent: ContactChatScreen {
            ticketsStore: root.ticketsStore
            directoryStore: root.directoryStore
            settingsStore: root.settingsStore
            sheetHost: root.rootView
            navigation: root.navigation
        }
    }
}
