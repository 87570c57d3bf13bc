import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Splash

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// A version that may no longer be used: there is no way back, only to the store.
MainScaffoldScreen {
    id: root

    required property VersionCheckService versionCheck

    objectName: "forceUpdateView"
    floatingButton: updateButton

    Component {
        id: updateButton

        DefaultTextButtonWidget {
            objectName: "forceUpdateButton"
            width: FormFactor.isDesktop ? 336 : root.width - 32
            type: ButtonType.primary
            text: L10n.tr2("Обновить", "Update")
            onTapped: root.versionCheck.launchStore()
        }
    }

    Column {
        id: column

        width: FormFactor.isDesktop ? Math.min(376, root.width - 32) : root.width - 32
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, (root.height - 82 - implicitHeight) / 2)
        spacing: Theme.spacing.s12

        StyledText {
            objectName: "forceUpdateTitle"
            width: column.width
            text: L10n.tr2("Требуется обновление", "Update required")
            textStyle: Theme.text.text22SemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }

        StyledText {
            objectName: "forceUpdateText"
            width: column.width
            text: L10n.tr2("Доступна новая версия приложения. Обновите его, чтобы продолжить пользоваться Tervane.",
                           "A new version of the app is available. Please update to continue using Tervane.")
            textStyle: Theme.text.tight14Regular
            color: Theme.foreground.secondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
