import QtQuick
import Tervane.Controls

// "Partner income 7.50 $".
StyledText {
    id: root

    // The income's two-decimal text.
    property string totalIncome

    objectName: "partnerIncomeText"
    horizontalAlignment: Text.AlignHCenter
    text: L10n.tr2("Доход партнеров", "Partner income") + " " + root.totalIncome + " $"
    textStyle: Theme.text.text14Regular
    color: Theme.foreground.muted
}
