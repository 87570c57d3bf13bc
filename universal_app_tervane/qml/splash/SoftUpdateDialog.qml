import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Splash

// Offers a newer version: "Later" remembers the dismissal, "Update" opens the store. Each closes
// the dialog once its action has ended, unless the dialog was closed meanwhile.
Rectangle {
    id: root

    required property VersionCheckService versionCheck
    required property NavigationService navigation
    // The overlay that shows this dialog; set by the overlay layer.
    property int overlayId: -1

    function _close(): void {
        if (root.overlayId >= 0)
            root.navigation.overlays.close(root.overlayId)
    }

    objectName: "softUpdateDialog"
    implicitWidth: 320
    implicitHeight: column.implicitHeight
    radius: Theme.radius.r14
    color: Theme.background.card
    Accessible.role: Accessible.Dialog
    Accessible.name: title.text

    Connections {
        target: root.versionCheck

        function onSoftUpdateIgnored(): void { root._close() }
        function onStoreLaunched(): void { root._close() }
    }

    Column {
        id: column

        width: parent.width

        Column {
            width: parent.width
            padding: Theme.spacing.s20
            spacing: Theme.spacing.s6

            StyledText {
                id: title

                objectName: "softUpdateTitle"
                width: parent.width - 40
                text: L10n.tr2("Доступно обновление", "Update available")
                textStyle: Theme.text.text17Bold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }

            StyledText {
                objectName: "softUpdateText"
                width: parent.width - 40
                text: L10n.tr2("Вышла новая версия Tervane. Рекомендуем обновиться до последней версии.",
                               "A new version of Tervane is available. We recommend updating to the latest version.")
                textStyle: Theme.text.text11Regular
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        Divider {
            width: parent.width
            color: Theme.background.black
        }

        Row {
            width: parent.width

            CustomInkWell {
                objectName: "softUpdateLater"
                width: parent.width / 2
                height: 48
                Accessible.role: Accessible.Button
                Accessible.name: laterText.text
                Accessible.onPressAction: root.versionCheck.ignoreSoftUpdate()
                onTapped: root.versionCheck.ignoreSoftUpdate()

                StyledText {
                    id: laterText

                    anchors.centerIn: parent
                    text: L10n.tr2("Позже", "Later")
                    textStyle: Theme.text.text15Medium
                }
            }

            CustomInkWell {
                objectName: "softUpdateUpdate"
                width: parent.width / 2
                height: 48
                Accessible.role: Accessible.Button
                Accessible.name: updateText.text
                Accessible.onPressAction: root.versionCheck.launchStore()
                onTapped: root.versionCheck.launchStore()

                StyledText {
                    id: updateText

                    objectName: "softUpdateUpdateText"
                    anchors.centerIn: parent
                    text: L10n.tr2("Обновить", "Update")
                    textStyle: Theme.text.text15Medium
                    color: Theme.foreground.alert
                }
            }
        }
    }
}
