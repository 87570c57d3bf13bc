import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// One order's card: its product and number, its date and time left, then its country, length,
// number of addresses and expiry.
Column {
    id: root

    required property var order
    property var countries: null
    property NavigationService navigation: null

    readonly property string remaining: ShopFormat.remainingText(root.order.earliestDateEnd, L10n.language)

    objectName: "orderWidget"

    GreyContainer {
        width: parent.width
        height: implicitHeight
        roundTop: true
        leftPadding: Theme.spacing.s20
        rightPadding: Theme.spacing.s20
        topPadding: Theme.spacing.s14
        bottomPadding: Theme.spacing.s14

        Column {
            width: parent.width
            spacing: Theme.spacing.s8

            Item {
                width: parent.width
                implicitHeight: Math.max(typeName.implicitHeight, copyButton.implicitHeight)

                StyledText {
                    id: typeName

                    objectName: "orderTypeName"
                    anchors.left: parent.left
                    anchors.right: copyButton.left
                    anchors.rightMargin: Theme.spacing.s12
                    anchors.verticalCenter: parent.verticalCenter
                    text: ShopFormat.orderTypeName(root.order.ipType, root.order.ipVersion, L10n.language)
                    textStyle: Theme.text.text16Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                CopyOrderIdButton {
                    id: copyButton

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    orderId: ShopFormat.orderIdOf(root.order)
                    navigation: root.navigation
                }
            }

            Item {
                width: parent.width
                implicitHeight: Math.max(fromText.implicitHeight, remainingText.implicitHeight)

                StyledText {
                    id: fromText

                    objectName: "orderFrom"
                    anchors.left: parent.left
                    text: L10n.tr2("От", "From") + " " + ShopFormat.orderDateText(root.order.createDate)
                    textStyle: Theme.text.text12Regular
                    color: Theme.foreground.secondary
                }

                StyledText {
                    id: remainingText

                    objectName: "orderRemaining"
                    anchors.right: parent.right
                    visible: root.remaining !== ""
                    text: L10n.tr2("Осталось", "Remaining") + " " + root.remaining
                    textStyle: Theme.text.text12Regular
                    color: Theme.foreground.secondary
                }
            }
        }
    }

    Divider {
        width: parent.width
        color: Theme.background.black
    }

    GreyContainer {
        width: parent.width
        height: implicitHeight
        roundBottom: true
        leftPadding: Theme.spacing.s20
        rightPadding: Theme.spacing.s20
        topPadding: Theme.spacing.s14
        bottomPadding: Theme.spacing.s14

        Column {
            width: parent.width
            spacing: Theme.spacing.s16

            OrderFactRow {
                objectName: "orderCountryRow"
                width: parent.width
                label: L10n.tr2("Страна", "Country")
                valueView: Component {
                    CountryNameWithFlagWidget {
                        objectName: "shopCountryName"
                        countries: root.countries
                        countryCode: root.order.countryId
                        textStyle: Theme.text.text13Bold
                    }
                }
            }
            OrderFactRow {
                objectName: "orderDaysRow"
                width: parent.width
                label: ShopFormat.daysLabel(L10n.language)
                value: ShopFormat.periodDaysText(root.order.createDate, root.order.earliestDateEnd)
            }
            OrderFactRow {
                objectName: "orderQuantityRow"
                width: parent.width
                label: L10n.tr2("Количество IP", "IP quantity")
                value: String(root.order.proxyCount)
            }
            OrderFactRow {
                objectName: "orderExpiresRow"
                width: parent.width
                label: L10n.tr2("Истекает", "Expires")
                value: ShopFormat.orderDateText(root.order.earliestDateEnd)
            }
        }
    }
}
