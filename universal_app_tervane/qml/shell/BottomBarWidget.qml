pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Shell

// The phone navigation bar along the bottom edge: a rounded translucent strip of entries.
Item {
    id: root

    required property MainStore mainStore
    required property bool isGuest
    property DirectoryStore directoryStore: null
    // The settings store of the main shell, when the program has one (for the user's e-mail).
    property SettingsStore settingsStore: null
    property real bottomInset: 0

    readonly property var items: NavigationEntries.bottomBarItems(root.isGuest)

    objectName: "bottomBar"
    implicitHeight: bar.height + root.bottomInset

    Rectangle {
        id: bar

        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 28
        height: 60
        radius: Theme.radius.r14
        clip: true
        color: Theme.glass.fill

        Row {
            anchors.centerIn: parent
            spacing: 7

            Repeater {
                model: root.items

                NavBarCell {
                    required property int modelData

                    entryIndex: modelData
                    selected: NavigationEntries.entries[modelData].tabIndex === root.mainStore.indexNavBar
                    onTapped: {
                        if (modelData === NavigationEntries.chatBar) {
                            const email = root.settingsStore && root.settingsStore.user ? root.settingsStore.user.email : ""
                            if (root.directoryStore)
                                root.directoryStore.openChatScreen(email)
                            return
                        }
                        const entry = NavigationEntries.entries[modelData]
                        root.mainStore.switchTab(entry.tabIndex, entry.route)
                    }
                }
            }
        }
    }
}
