import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The top-up amount: "$" inside the field; edits keep only digits with at most one "." or ",".
DefaultTextField {
    id: root

    required property BalanceStore store

    objectName: "amountField"
    text: root.store.amountControllerText
    maxLines: 1
    keyboardType: "number"
    textStyle: FormFactor.isDesktop ? Theme.text.text18Bold : Theme.text.text16Regular
    accessibleName: L10n.tr2("Сумма пополнения", "Top-up amount")
    inputFormatters: [(value, previous) => BillingFormat.filterAmount(value)]
    onEdited: text => root.store.amountControllerText = text
    // The field leaves the prefix's own spacing to it.
    prefix: Component {
        Item {
            implicitWidth: dollar.implicitWidth + 20
            implicitHeight: dollar.implicitHeight

            StyledText {
                id: dollar

                x: 20
                text: "$"
                textStyle: Theme.text.text16SemiBold
                color: Theme.foreground.muted
            }
        }
    }
}
