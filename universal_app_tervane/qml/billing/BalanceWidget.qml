import QtQuick
import Tervane.Controls
import Tervane.Shell

// The balance card: "$" and the figure, and under it, when shown, the "Top up" card that opens
// the payment flow. The figure is the balance unless a replacement text is given (the payment
// methods page shows the amount about to be paid there). A balance that is not known shows as
// loading or, once its load failed, as failed with a retry; a card shown after a failure asks
// again.
Item {
    id: root

    property BalanceStore store: null
    property bool showTopUp: true
    // A text in place of the balance; null shows the balance.
    property var figureText: null

    signal topUpTapped()

    readonly property string figure: root.figureText !== null && root.figureText !== undefined
                                     ? String(root.figureText)
                                     // Billing's records come from a library that gives qmllint no type data.
                                     : (root.store ? root.store.currentBalance.balance.text : "") // qmllint disable type
    readonly property bool showsFigure: (root.figureText !== null && root.figureText !== undefined)
                                        || (root.store !== null && root.store.isBalanceLoaded)

    objectName: "balanceWidget"
    Component.onCompleted: {
        if (root.store && !root.showsFigure)
            root.store.reloadFailed()
    }
    implicitWidth: 300
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width

        GreyContainer {
            width: parent.width
            height: root.showTopUp ? 96 : 120
            roundTop: true
            roundBottom: !root.showTopUp

            UnknownFigure {
                objectName: "balanceUnknown"
                anchors.centerIn: parent
                visible: !root.showsFigure
                isFailed: root.store !== null && root.store.isBalanceLoadFailed
                isBusy: root.store !== null && root.store.isLoadingBalance
                message: L10n.tr2("Не удалось загрузить баланс", "Could not load the balance")
                onRetryTapped: root.store.retryBalance()
            }

            Row {
                anchors.centerIn: parent
                visible: root.showsFigure
                spacing: Theme.spacing.s6
                Accessible.role: Accessible.StaticText
                Accessible.name: "$ " + root.figure

                StyledText {
                    anchors.baseline: figureText.baseline
                    text: "$"
                    textStyle: Theme.text.tight25Bold
                    color: Theme.foreground.secondary
                }
                StyledText {
                    id: figureText

                    objectName: "balanceFigure"
                    text: root.figure
                    textStyle: Theme.text.tight40SemiBold
                    color: Theme.foreground.primary
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            visible: root.showTopUp
            color: Theme.background.page
        }

        Item {
            width: parent.width
            height: 52
            visible: root.showTopUp

            GreyContainer {
                width: parent.width
                height: parent.height
                roundBottom: true

                StyledText {
                    anchors.centerIn: parent
                    text: L10n.tr2("Пополнить", "Top up")
                    textStyle: Theme.text.text16SemiBold
                    color: Theme.foreground.amber
                }
            }
            CustomInkWell {
                objectName: "balanceTopUp"
                anchors.fill: parent
                onTapped: root.topUpTapped()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr2("Пополнить", "Top up")
                Accessible.onPressAction: root.topUpTapped()
            }
        }
    }
}
