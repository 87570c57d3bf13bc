import QtQuick
import Tervane.Controls
import Tervane.Shop

// One product card: the product's name, description and icon and, with the details, the
// shortest period, the price of `quantity` proxies for it (or the given amount) and the action.
SubscriptionDetailsWidget {
    id: root

    property bool showDetails: true
    required property var group
    property int quantity: 1
    property bool isSelected: false
    // Replaces the computed price when set (the MTProxy card: the server's price).
    property var amount: undefined

    signal tapped()

    readonly property string language: L10n.language
    readonly property string priceText: root.amount !== undefined && root.amount !== null
                                        ? ShopFormat.priceText(root.amount)
                                        : ShopFormat.priceText(ShopFormat.cardPrice(root.group, root.quantity))
    // The action's text and whether it has a tap of its own.
    readonly property string actionText: FormFactor.isDesktop && root.isSelected
                                         ? L10n.tr2("Выберите параметры", "Select parameters")
                                         : FormFactor.isDesktop ? L10n.tr2("Выбрать", "Select")
                                                                : L10n.tr2("Подробнее", "More details")
    readonly property bool actionIsActive: !(FormFactor.isDesktop && root.isSelected)

    objectName: "subscriptionWidget"
    title: ShopFormat.typeTitle(root.group.type, root.language)
    bottomRadius: 14
    tabHeight: 22
    margin: [0, 11, 0, 0]
    padding: [0, 21, 0, 0]

    // The whole card takes taps.
    CustomInkWell {
        objectName: "subscriptionCardTap"
        width: parent.width
        height: body.implicitHeight
        onTapped: root.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: ShopFormat.typeLocalName(root.group.type, root.language)
        Accessible.onPressAction: root.tapped()
    }

    Column {
        id: body

        width: parent.width

        Item {
            width: parent.width
            implicitHeight: Math.max(names.implicitHeight, icon.height)

            Column {
                id: names

                anchors.left: parent.left
                anchors.leftMargin: Theme.spacing.s20
                anchors.right: icon.left
                anchors.rightMargin: Theme.spacing.s12
                spacing: Theme.spacing.s2

                StyledText {
                    objectName: "subscriptionName"
                    width: parent.width
                    text: ShopFormat.typeLocalName(root.group.type, root.language)
                    textStyle: Theme.text.text18Bold
                }

                StyledText {
                    objectName: "subscriptionDescription"
                    width: parent.width
                    text: ShopFormat.typeDescription(root.group.type, root.language)
                    textStyle: Theme.text.text12Regular
                    color: Theme.foreground.secondary
                    wrapMode: Text.Wrap
                }
            }

            SvgIcon {
                id: icon

                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.s20
                anchors.verticalCenter: parent.verticalCenter
                path: ShopFormat.typeIcon(root.group.type)
                size: 32
                color: Theme.foreground.secondary
            }
        }

        Item { width: 1; height: root.showDetails ? 12 : 14 }

        Column {
            objectName: "subscriptionDetailsPart"
            width: parent.width
            visible: root.showDetails

            Divider { width: parent.width; color: Theme.background.black }
            Item { width: 1; height: 12 }
            Item {
                width: parent.width
                implicitHeight: Math.max(periodText.implicitHeight, price.implicitHeight)

                StyledText {
                    id: periodText

                    objectName: "subscriptionPeriod"
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: ShopFormat.cardPeriodText(root.group, root.language)
                    textStyle: Theme.text.text14Medium
                }

                StyledText {
                    id: price

                    objectName: "subscriptionPrice"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.s20
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.priceText
                    textStyle: Theme.text.text16Bold
                }
            }
            Item { width: 1; height: 12 }
            Divider { width: parent.width; color: Theme.background.black }
            Item { width: 1; height: 12 }

            CustomInkWell {
                objectName: "subscriptionAction"
                anchors.horizontalCenter: parent.horizontalCenter
                width: actionLabel.implicitWidth
                height: actionLabel.implicitHeight
                hasAction: root.actionIsActive
                enabled: root.actionIsActive
                onTapped: root.tapped()
                Accessible.role: Accessible.Button
                Accessible.name: root.actionText
                Accessible.onPressAction: root.tapped()

                StyledText {
                    id: actionLabel

                    objectName: "subscriptionActionText"
                    text: root.actionText
                    textStyle: Theme.text.text14Bold
                    color: root.actionIsActive ? Theme.foreground.accent : Theme.foreground.disabled
                }
            }
            Item { width: 1; height: 16 }
        }
    }
}
