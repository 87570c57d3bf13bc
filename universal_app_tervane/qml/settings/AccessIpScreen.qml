import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/accept_ip": the addresses allowed to use the account's proxies, as chips with a delete cross,
// paged as the user scrolls, and the field that adds one (sent as typed, neither checked nor
// trimmed). The list comes with the user's settings; this page loads nothing itself.
SettingsPageFrame {
    id: root

    required property SettingsStore store

    objectName: "accessIpScreen"
    title: L10n.tr2("Разрешенные IP", "Allowed IPs")
    pageContent: SettingsListPage {
        isInitUser: root.store.isInitUser
        chipList: SettingsChipList {
            objectName: "accessIpList"
            chips: SettingsScreensFormat.accessIpChips(root.store.accessIpList)
            isLoadingPage: root.store.isLoadingPaginationAccessip
            isLoadFailed: root.store.isAccessipLoadFailed
            loadErrorTitle: L10n.tr2("Не удалось загрузить разрешенные IP", "Could not load the allowed IPs")
            busyIds: root.store.deletingAccessIpIds
            onRemoveTapped: id => root.store.deleteAccessIP(id)
            onNextPageWanted: root.store.loadAccessips()
            onRetryTapped: root.store.retryAccessips()
        }
        inputPart: Column {
            spacing: Theme.spacing.s16

            StyledText {
                objectName: "accessIpHelp"
                width: parent.width
                text: SettingsScreensFormat.accessIpHelpText(L10n.language)
                textStyle: Theme.text.text13Regular
                color: Theme.foreground.secondary
                wrapMode: Text.Wrap
            }

            StyledText {
                objectName: "accessIpDelayNote"
                width: parent.width
                text: L10n.tr2("Применение изменений может занимать до 10 минут",
                               "Applying changes may take up to 10 minutes")
                textStyle: Theme.text.text13SemiBold
                color: Theme.foreground.red
                wrapMode: Text.Wrap
            }

            DefaultTextField {
                objectName: "accessIpField"
                width: parent.width
                accessibleName: L10n.tr2("IP-адрес", "IP address")
                maxLines: 1
                text: root.store.accessIpControllerText
                onEdited: text => root.store.accessIpControllerText = text
            }

            DefaultTextButtonWidget {
                objectName: "addAccessIpButton"
                width: parent.width
                text: L10n.tr2("Добавить", "Add")
                type: ButtonType.primary
                isLoading: root.store.isLoadingAddIP
                onTapped: {
                    const address = root.store.accessIpControllerText
                    if (address !== "")
                        root.store.createAccessIP(address, L10n.language)
                }
            }
        }
    }
}
