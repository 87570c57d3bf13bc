import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The settings hub. Desktop (the side panel while the settings entry is active): the two check
// tiles for a signed-in user, the blocks of the store's list and the version line. Phones (the
// "/settings" tab): an app bar with "Account" for a signed-in user, the tiles side by side, the
// list and the version line. Every tap opens its block through the store.
Item {
    id: root

    required property SettingsStore store
    property LogoStoreFactory logoStoreFactory: null
    property DebugStore debugStore: null
    property NavigationService navigation: null
    // The matched location of this page: phone blocks nest under it.
    property string location: Paths.settings

    objectName: "settingsScreen"

    AdaptiveScreen {
        anchors.fill: parent
        desktop: Flickable {
            objectName: "desktopSettingsScreen"
            contentHeight: desktopColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: desktopColumn

                width: parent.width

                Item {
                    width: parent.width
                    height: root.store.isGuest ? 0 : desktopTiles.height + 20
                    visible: !root.store.isGuest

                    CheckTilesRow {
                        id: desktopTiles

                        objectName: "checkTiles"
                        anchors.horizontalCenter: parent.horizontalCenter
                        store: root.store
                        location: root.location
                    }
                }

                SettingsBlockList {
                    objectName: "settingsBlockList"
                    width: parent.width
                    store: root.store
                    location: root.location
                }

                VersionWidget {
                    width: parent.width
                    store: root.store
                    logoStoreFactory: root.logoStoreFactory
                    debugStore: root.debugStore
                    navigation: root.navigation
                }
            }
        }
        phone: Item {
            objectName: "mobileSettingsScreen"

            CustomAppBar {
                id: appBar

                width: parent.width
                title: L10n.tr2("Настройки", "Settings")
                trailing: root.store.isGuest ? null : accountAction
            }

            Component {
                id: accountAction

                CustomInkWell {
                    objectName: "settingsAccountAction"
                    implicitWidth: accountText.implicitWidth
                    implicitHeight: accountText.implicitHeight
                    onTapped: root.store.openSelectedBlocks(root.location, Bloks.SettingsBloks.account)
                    Accessible.role: Accessible.Button
                    Accessible.name: accountText.text
                    Accessible.onPressAction: root.store.openSelectedBlocks(root.location, Bloks.SettingsBloks.account)

                    StyledText {
                        id: accountText

                        text: L10n.tr2("Аккаунт", "Account")
                        textStyle: Theme.text.text14Bold
                        color: Theme.foreground.amber
                    }
                }
            }

            Flickable {
                anchors.top: appBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                contentHeight: phoneColumn.implicitHeight
                clip: true

                Column {
                    id: phoneColumn

                    width: parent.width
                    spacing: Theme.spacing.s10

                    CheckTilesRow {
                        objectName: "checkTiles"
                        x: 40
                        store: root.store
                        location: root.location
                        visible: !root.store.isGuest
                        tileWidth: (root.width - 94) / 2
                        showSelection: false
                    }

                    SettingsBlockList {
                        objectName: "settingsBlockList"
                        width: parent.width
                        store: root.store
                        location: root.location
                        dividerColor: Theme.background.black
                    }

                    VersionWidget {
                        width: parent.width
                        store: root.store
                        logoStoreFactory: root.logoStoreFactory
                        debugStore: root.debugStore
                        navigation: root.navigation
                    }

                    Item {
                        width: 1
                        height: 120
                    }
                }
            }
        }
    }
}
