import QtQuick
import Tervane.Controls
import Tervane.Shop

// The phone app bar's balance: "$ " and the balance in its shortest form, with the wallet icon.
// A balance that is not known (undefined) shows a dash, never a zero; the balance page it opens
// says why and offers a retry.
CustomInkWell {
    id: root

    property var balance: undefined

    objectName: "balanceButton"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: root.balance !== undefined && root.balance !== null
                     ? L10n.tr2("Баланс ", "Balance ") + balanceText.text
                     : L10n.tr2("Баланс не загружен", "Balance not loaded")
    Accessible.onPressAction: root.tapped()

    Row {
        id: row

        spacing: Theme.spacing.s6

        StyledText {
            id: balanceText

            objectName: "balanceText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.balance !== undefined && root.balance !== null ? ShopFormat.balanceText(root.balance) : "$ —"
            textStyle: Theme.text.text14Bold
        }

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            path: "assets/icons/walletSimple.svg"
            size: 18
            color: Theme.icon.primary
        }
    }
}
