import QtQuick
import Tervane.Controls

// The checkout's answer to a balance below the total: top up or cancel.
Rectangle {
    id: root

    signal topUp()
    signal cancel()

    objectName: "insufficientBalanceDialog"
    implicitWidth: 400
    implicitHeight: column.implicitHeight + 24 + 10
    radius: Theme.radius.r20
    color: Theme.background.card

    Column {
        id: column

        x: 24
        y: 24
        width: parent.width - 48
        spacing: 0

        StyledText {
            objectName: "insufficientBalanceMessage"
            width: parent.width
            text: L10n.tr2("Недостаточно средств на балансе", "Insufficient balance")
            textStyle: Theme.text.text17Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 24 }
        DefaultTextButtonWidget {
            objectName: "topUpButton"
            width: parent.width
            text: L10n.tr2("Пополнить", "Top up")
            type: ButtonType.primary
            onTapped: root.topUp()
        }
        Item { width: 1; height: 12 }
        DefaultTextButtonWidget {
            objectName: "cancelTopUpButton"
            width: parent.width
            text: L10n.tr2("Отменить", "Cancel")
            type: ButtonType.quaternary
            onTapped: root.cancel()
        }
    }
}
