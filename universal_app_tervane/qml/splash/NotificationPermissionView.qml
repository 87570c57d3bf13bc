import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Splash

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// Asks once, after the terms, for notifications; "Continue" goes on whatever the answer.
MainScaffoldScreen {
    id: root

    required property SplashStore store

    objectName: "notificationPermissionView"
    floatingButton: continueButton

    Component {
        id: continueButton

        DefaultTextButtonWidget {
            objectName: "continueButton"
            width: FormFactor.isDesktop ? 336 : root.width - 32
            type: ButtonType.primary
            text: L10n.tr2("Продолжить", "Continue")
            onTapped: root.store.onAllowNotifications()
        }
    }

    Column {
        id: column

        width: FormFactor.isDesktop ? Math.min(376, root.width - 32) : root.width - 32
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, (root.height - 82 - implicitHeight) / 2)
        spacing: Theme.spacing.s20

        ImageBuilder {
            objectName: "permissionPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 274
            imageWidth: 274
            source: "assets/images/notifications_screen.svg"
            errorComponent: Item {}
        }

        StyledText {
            objectName: "permissionHeading"
            width: column.width
            text: L10n.tr2("Разрешить уведомления", "Allow notifications")
            textStyle: Theme.text.text22SemiBold
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Heading
        }

        StyledText {
            width: column.width
            text: L10n.tr2("Разрешите уведомления, чтобы не пропустить важные события.",
                           "Allow notifications so you don't miss important events.")
            textStyle: Theme.text.tight14Regular
            color: Theme.foreground.secondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Item {
            width: 1
            height: root.height * (FormFactor.isDesktop ? 0.1 : 0.2)
        }
    }
}
