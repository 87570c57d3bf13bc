import QtQuick
import Tervane.Controls
import Tervane.Settings

// The cabinet's balance card: "Your balance", the balance with two decimals and " $", and the
// amber "Top up" button, which opens the top-up page under the current location. A balance that
// is not known shows as loading, or as failed with a retry; never as a zero.
Rectangle {
    id: root

    // The balance in hundredths of the currency unit.
    property var balanceHundredths: 0
    property bool isLoaded: false
    property bool isFailed: false
    property bool isBusy: false

    signal topUpTapped()
    signal retryTapped()

    objectName: "balanceBlock"
    implicitHeight: column.implicitHeight + 40
    radius: Theme.radius.r14
    color: Theme.glass.fill

    Column {
        id: column

        x: 20
        y: 20
        width: root.width - 40

        StyledText {
            width: parent.width
            text: L10n.tr2("Ваш баланс", "Your balance")
            textStyle: Theme.text.text14Medium
            color: Theme.foreground.secondary
            horizontalAlignment: Text.AlignHCenter
        }

        UnknownFigure {
            objectName: "balanceBlockUnknown"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.isLoaded
            isFailed: root.isFailed
            isBusy: root.isBusy
            message: L10n.tr2("Не удалось загрузить баланс", "Could not load the balance")
            onRetryTapped: root.retryTapped()
        }

        StyledText {
            objectName: "balanceAmount"
            visible: root.isLoaded
            width: parent.width
            topPadding: Theme.spacing.s6
            text: SettingsScreensFormat.balanceText(root.balanceHundredths)
            textStyle: Theme.text.tight25Bold
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: L10n.tr2("Ваш баланс", "Your balance") + " " + text
        }

        Item {
            width: 1
            height: 20
        }

        DefaultTextButtonWidget {
            objectName: "topUpButton"
            width: parent.width
            text: L10n.tr2("Пополнить", "Top up")
            type: ButtonType.primary
            onTapped: root.topUpTapped()
        }
    }
}
