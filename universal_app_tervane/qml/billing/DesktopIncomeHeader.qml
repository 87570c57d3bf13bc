import QtQuick
import Tervane.Billing
import Tervane.Controls

// The desktop's income header: the title, the partner balance and the total partner income.
Column {
    id: root

    // Two-decimal texts of the amounts.
    property string partnerBalance
    property string totalIncome

    objectName: "desktopIncomeHeader"
    spacing: Theme.spacing.s10

    StyledText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr2("Ваш общий доход", "Your total income")
        textStyle: Theme.text.text16SemiBold
        color: Theme.foreground.secondary
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter

        StyledText {
            id: figure

            objectName: "partnerBalanceFigure"
            text: root.partnerBalance
            textStyle: Theme.text.tight40SemiBold
            color: Theme.foreground.primary
        }
        StyledText {
            anchors.baseline: figure.baseline
            text: " $"
            textStyle: Theme.text.tight40SemiBold
            font.weight: Font.Bold
            color: Theme.foreground.primary
        }
    }
    PartnerIncomeText {
        width: parent.width
        totalIncome: root.totalIncome
    }
}
