import QtQuick
import Tervane.Billing
import Tervane.Controls

// One balance operation as three joined cards: its date, its amount as the server wrote it, and
// the order it belongs to.
Column {
    id: root

    required property var operation

    objectName: "operationWidget"
    spacing: 1

    GreyContainer {
        width: parent.width
        height: 44
        roundTop: true

        StyledText {
            objectName: "operationDate"
            anchors.centerIn: parent
            text: L10n.tr2("От", "From") + " " + BillingFormat.operationDate(root.operation.payDate)
            textStyle: Theme.text.text14Regular
            color: Theme.foreground.secondary
        }
    }

    GreyContainer {
        width: parent.width
        height: 52
        leftPadding: Theme.spacing.s20
        rightPadding: Theme.spacing.s20

        StyledText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.tr2("Сумма", "Amount")
            textStyle: Theme.text.text14Regular
            color: Theme.foreground.secondary
        }
        StyledText {
            objectName: "operationAmount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "$" + root.operation.amount
            textStyle: Theme.text.text18Bold
            color: Theme.foreground.primary
        }
    }

    GreyContainer {
        width: parent.width
        height: 44
        roundBottom: true

        StyledText {
            objectName: "operationOrder"
            anchors.centerIn: parent
            text: L10n.tr2("Заказ", "Order") + " " + root.operation.idText
            textStyle: Theme.text.text14Bold
            color: Theme.foreground.amber
        }
    }
}
