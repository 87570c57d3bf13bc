import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// "ID" and the order number with the copy icon; a tap copies the number and confirms it, and the
// next 1.5 s take no tap.
CustomInkWell {
    id: root

    // Decimal text: a QML number would cut 64-bit ids.
    required property string orderId
    property NavigationService navigation: null

    objectName: "copyOrderIdButton"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    onTapped: copyState.copy(root.orderId, L10n.language)
    Accessible.role: Accessible.Button
    Accessible.name: L10n.tr2("Скопировать номер заказа ", "Copy order number ") + root.orderId
    Accessible.onPressAction: copyState.copy(root.orderId, L10n.language)

    CopyOrderIdState {
        id: copyState

        objectName: "copyOrderIdState"
        format: ShopFormat
        navigation: root.navigation
    }

    Row {
        id: row

        spacing: Theme.spacing.s6

        StyledText {
            objectName: "orderIdText"
            anchors.verticalCenter: parent.verticalCenter
            text: ShopFormat.orderIdText(root.orderId)
            textStyle: Theme.text.text13SemiBold
            color: Theme.foreground.secondary
        }

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            path: "assets/icons/copy.svg"
            size: 14
            color: Theme.foreground.secondary
        }
    }
}
