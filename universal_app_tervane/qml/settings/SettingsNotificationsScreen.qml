import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/notifications": the push switch as one radio row; a tap anywhere on it asks for the
// opposite of what it shows.
SettingsPageFrame {
    id: root

    required property SettingsStore store

    objectName: "settingsNotificationsScreen"
    title: L10n.tr2("Уведомления", "Notifications")
    pageContent: SettingsRadioList {
        rows: [{ key: "push", title: L10n.tr2("Push-уведомления", "Push notifications"),
                 icon: "assets/icons/noticeOn.svg", selected: root.store.flagPushNotification }]
        onRowTapped: root.store.changeFlagPushNotification(!root.store.flagPushNotification)
    }
}
