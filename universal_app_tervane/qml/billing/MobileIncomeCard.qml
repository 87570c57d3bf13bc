import QtQuick
import Tervane.Billing
import Tervane.Controls

// The phone's income card: the partner balance and, under it, the total partner income.
Rectangle {
    id: root

    // Two-decimal texts of the amounts.
    property string partnerBalance
    property string totalIncome

    objectName: "mobileIncomeCard"
    implicitHeight: column.implicitHeight + 48
    radius: Theme.radius.r14
    color: Theme.background.card
    border.width: 1
    border.color: Theme.shadowAndGradient.amberEdge

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 40
        spacing: Theme.spacing.s8

        StyledText {
            objectName: "partnerBalanceFigure"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.partnerBalance + " $"
            textStyle: Theme.text.tight40SemiBold
            color: Theme.foreground.primary
        }
        PartnerIncomeText {
            width: parent.width
            totalIncome: root.totalIncome
        }
    }
}
