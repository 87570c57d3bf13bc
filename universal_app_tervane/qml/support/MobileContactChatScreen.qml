import QtQuick
import Tervane.Controls
import Tervane.Shell

// The phone's support tab: the chat vendor's own window opens over the program once the tab has
// been drawn; the tab itself only says where the conversation is.
Item {
    id: root

    required property DirectoryStore directoryStore
    required property SettingsStore settingsStore

    property bool _opened: false

    objectName: "mobileContactChatScreen"

    // Once per screen, after its first frame, and only while the screen is still shown.
    Connections {
        target: root._opened ? null : root.Window.window
        function onFrameSwapped(): void {
            if (root._opened || !root.visible)
                return
            root._opened = true
            const user = root.settingsStore ? root.settingsStore.user : null
            root.directoryStore.openChatScreen(user && user.email ? user.email : "")
        }
    }

    StyledText {
        objectName: "mobileChatNotice"
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: L10n.tr2("Чат поддержки открывается в отдельном окне.", "The support chat opens in its own window.")
        textStyle: Theme.text.text14Regular
        color: Theme.foreground.secondary
    }
}
