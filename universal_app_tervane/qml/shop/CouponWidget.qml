import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "Coupon": the field to type one in, or the discount once a coupon was accepted.
BlockCellWidget {
    id: root

    required property SubscriptionsStore store

    objectName: "couponRow"
    title: L10n.tr2("Купон", "Coupon")
    verticalPadding: 2.5
    trailing: root.store && root.store.isCouponApply ? discount : field

    Component {
        id: discount

        StyledText {
            objectName: "couponDiscount"
            text: ShopFormat.discountText(root.store.calcAmount.coupon.percent, L10n.language)
            textStyle: Theme.text.text14Bold
            color: Theme.foreground.green
        }
    }

    Component {
        id: field

        DefaultTextField {
            objectName: "couponField"
            width: FormFactor.isDesktop ? 175 : 136
            boxHeight: 36
            text: root.store ? root.store.couponControllerText : ""
            hintText: ""
            accessibleName: L10n.tr2("Купон", "Coupon")
            onEdited: (value) => root.store.couponControllerText = value
        }
    }
}
