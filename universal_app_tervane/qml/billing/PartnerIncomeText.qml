import QtQuick
import Tervane.Billing
import Tervane.Controls

// "Partner income 7.50 $".
StyledText {
    id: root

    property var totalIncome

    objectName: "partnerIncomeText"
    horizontalAlignment: Text.AlignHCenter
    text: L10n.tr2("Доход партнеров", "Partner income") + " " + BillingFormat.twoDecimals(root.totalIncome) + " $"
    textStyle: Theme.text.text14Regular
    color: Theme.foreground.muted
}
