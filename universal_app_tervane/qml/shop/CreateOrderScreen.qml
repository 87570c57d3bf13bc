import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The checkout of the chosen product: country, period, quantity, unit price, coupon and total,
// with the button that checks a typed coupon or buys. Every value lives in the buying store,
// one set per product type; the screen shows them and calls the store.
Item {
    id: root

    required property SubscriptionsStore store
    property BalanceStore balanceStore: null
    property SettingsStore settingsStore: null
    property NavigationService navigation: null
    property var countries: null
    // The location of the page that shows the checkout.
    property string location: Paths.createOrder

    readonly property bool isPhone: FormFactor.isPhone
    // Billing's records come from a library that gives qmllint no type data.
    readonly property bool hasList: root.store !== null && ShopFormat.items(root.store.subscriptionsList).length > 0 // qmllint disable type
    // The rows need the form's quantity field, which exists once the form was initialised.
    readonly property bool isReady: root.hasList && root.store.hasCurrentGroup && root.store.hasCountController
    readonly property bool isMtProxy: root.isReady && ShopFormat.isMtProxy(root.store.currentType)
    readonly property bool hasCouponText: root.store !== null && root.store.couponText !== ""
    // The price list failed to load: the retry replaces the spinner.
    readonly property bool isError: root.store !== null && root.store.isSubscriptionsError

    // Gives the form its defaults when the price list is there but the form is not.
    function ensureForm(): void {
        if (root.hasList && Object.keys(root.store.periodsMap).length === 0)
            root.store.initializeOrderForm()
    }

    // The back control: the form forgets the countries, coupon and typed quantities.
    function goBack(): void {
        root.store.clearDataOrder()
        if (root.navigation)
            root.navigation.pop()
    }

    function onMainButton(): void {
        if (root.hasCouponText) {
            root.store.applyCoupon(L10n.language)
            return
        }
        root.store.checkout(L10n.language)
    }

    function topUp(): void {
        if (root.settingsStore)
            root.settingsStore.clearSelectedPersonalBlock()
        if (root.navigation)
            root.navigation.pop()
        root.store.openPayment(root.location)
    }

    objectName: "createOrderScreen"
    Component.onCompleted: root.ensureForm()

    Connections {
        target: root.store
        // Qt 6.4's qmllint reads Qt.callLater as a value, not a method.
        function onSubscriptionsListChanged(): void { Qt.callLater(root.ensureForm) } // qmllint disable type
        function onBalanceShort(): void {
            if (root.navigation)
                root.navigation.showAlertDialog(balanceDialog, {}, true)
        }
    }

    Component {
        id: balanceDialog

        InsufficientBalanceDialog {
            onTopUp: root.topUp()
            onCancel: {
                if (root.navigation)
                    root.navigation.pop()
            }
        }
    }

    LoadingIndicator {
        objectName: "createOrderLoading"
        anchors.centerIn: parent
        visible: !root.isReady && !root.isError
        size: 32
        strokeWidth: 2
        color: Theme.background.white
    }

    CustomAppBar {
        id: appBar

        objectName: "createOrderAppBar"
        visible: root.isPhone && (root.isReady || root.isError)
        width: parent.width
        height: root.isPhone ? implicitHeight : 0
        leadingIcon: "assets/icons/arrowleft.svg"
        leadingText: L10n.tr2("Прокси", "Proxy")
        title: L10n.tr2("Оформление заказа", "Order checkout")
        onLeadingTapped: root.goBack()
        trailing: Component {
            BalanceButton {
                balance: root.balanceStore && root.balanceStore.isBalanceLoaded ? root.balanceStore.currentBalance.balance : undefined
                onTapped: {
                    if (root.navigation)
                        root.navigation.pushNested(root.location, Paths.balance, Paths.subscriptions)
                }
            }
        }
    }

    Loader {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: root.isReady
        sourceComponent: root.isPhone ? phoneBody : desktopBody
    }

    PriceListErrorState {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.isError
        onRetryTapped: root.store.fetchSubscriptions()
    }

    Component {
        id: desktopBody

        Item {
            SubscriptionDetailsWidget {
                anchors.fill: parent
                anchors.topMargin: Theme.spacing.s4
                anchors.rightMargin: Theme.spacing.s20
                anchors.bottomMargin: Theme.spacing.s14
                title: ShopFormat.typeDisplayName(root.store.currentType)
                bottomRadius: 14
                tabHeight: 30
                margin: [0, 19, 0, 0]
                padding: [0, 21, 0, 0]

                Loader {
                    anchors.fill: parent
                    sourceComponent: form
                }
            }
        }
    }

    Component {
        id: phoneBody

        Loader {
            sourceComponent: form
        }
    }

    Component {
        id: form

        Item {
            Flickable {
                id: scroll

                objectName: "createOrderForm"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: totalArea.top
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: rows.implicitHeight

                Column {
                    id: rows

                    width: scroll.width

                    Item { width: 1; height: 10 }
                    ProxyCarouselWidget {
                        visible: root.isPhone
                        width: parent.width
                        height: root.isPhone ? 80 : 0
                        store: root.store
                    }
                    Item { width: 1; height: root.isPhone ? 10 : 0 }

                    Column {
                        x: 30
                        width: parent.width - 60

                        BlockCellWidget {
                            objectName: "countryRow"
                            width: parent.width
                            title: L10n.tr2("Страна", "Country")
                            hasTap: true
                            onTapped: {
                                if (root.navigation)
                                    root.navigation.pushNested(root.location, Paths.countries, Paths.subscriptions)
                            }
                            trailing: Component {
                                Row {
                                    CountryNameWithFlagWidget {
                                        objectName: "shopCountryName"
                                        anchors.verticalCenter: parent.verticalCenter
                                        countries: root.countries
                                        countryCode: root.store.currentCountry
                                        textStyle: Theme.text.text14Bold
                                    }
                                    Item { width: 16; height: 1 }
                                    SvgIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        path: "assets/icons/arrowRigth.svg"
                                        size: 16
                                        color: Theme.foreground.secondary
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 10 }
                        BlockSelectCountWidget {
                            objectName: "periodRow"
                            width: parent.width
                            title: L10n.tr2("Период", "Period")
                            unit: L10n.tr2("дней", "days")
                            values: ShopFormat.items(root.store.currentGroup.periods)
                            selected: root.store.currentPeriod
                            onSelect: (days) => root.store.changePeriod(days)
                        }
                        Item { width: 1; height: 5 }
                    }

                    QuantitySelectorWidget {
                        width: parent.width
                        options: root.store.quantityOptions
                        quantity: root.store.currentQuantity
                        min: root.store.quantityMinimum
                        max: root.store.quantityMaximum
                        text: root.store.currentCountText
                        onSelect: (quantity) => root.store.selectQuantity(quantity)
                        onEdited: (text) => root.store.updateQuantityFromInput(text, root.store.quantityMaximum)
                        onSubmitted: root.store.validateQuantityInput(root.store.quantityMaximum, root.store.quantityMinimum)
                        onFieldFocusChanged: (focused) => {
                            root.store.setCountFocus(focused)
                            if (!focused)
                                root.store.validateQuantityInput(root.store.quantityMaximum, root.store.quantityMinimum)
                        }
                    }

                    Column {
                        x: 30
                        width: parent.width - 60

                        BlockCellWidget {
                            objectName: "typeRow"
                            width: parent.width
                            title: L10n.tr2("Тип", "Type")
                            value: ShopFormat.typeProtocols(root.store.currentType)
                        }
                        PriceWidget {
                            width: parent.width
                            store: root.store
                        }
                        CouponWidget {
                            width: parent.width
                            store: root.store
                        }
                    }
                }
            }

            // The total and the main button stay below the scrolling rows.
            Item {
                id: totalArea

                readonly property real sidePadding: root.isPhone ? 20 : 40

                objectName: "totalArea"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: totalCell.implicitHeight + (root.isPhone ? 16 : 30)

                BlockCellWidget {
                    id: totalCell

                    objectName: "totalRow"
                    x: totalArea.sidePadding
                    width: parent.width - 2 * totalArea.sidePadding
                    title: L10n.tr2("Итого к оплате", "Total amount")
                    trailing: Component {
                        Row {
                            spacing: Theme.spacing.s10

                            Item {
                                visible: root.store.isCouponApply && root.store.amountBeforeCoupon.hundredths !== 0
                                anchors.verticalCenter: parent.verticalCenter
                                implicitWidth: oldAmount.implicitWidth
                                implicitHeight: oldAmount.implicitHeight

                                StyledText {
                                    id: oldAmount

                                    objectName: "amountBeforeCoupon"
                                    text: ShopFormat.priceText(root.store.amountBeforeCoupon)
                                    textStyle: Theme.text.text14Medium
                                    color: Theme.foreground.secondary
                                }
                                // The strike-through line, two thick.
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width
                                    height: 2
                                    color: Theme.foreground.secondary
                                }
                            }

                            StyledText {
                                objectName: "totalAmount"
                                anchors.verticalCenter: parent.verticalCenter
                                // An MTProxy price that could not be had is no total of zero.
                                text: root.isMtProxy && root.store.isMtProxyAmountFailed ? "—"
                                                                                        : ShopFormat.priceText(root.store.totalAmount)
                                textStyle: Theme.text.tight24Bold
                            }
                        }
                    }
                    bottomView: Component {
                        Column {
                            spacing: Theme.spacing.s8

                            // Why the button takes no tap: the quantity lies outside the price bands.
                            StyledText {
                                objectName: "orderRefusal"
                                width: parent.width
                                visible: text !== ""
                                text: L10n.tr2(root.store.orderRefusal.ru ?? "", root.store.orderRefusal.en ?? "")
                                textStyle: Theme.text.text13SemiBold
                                color: Theme.foreground.alert
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                            }

                            UnknownFigure {
                                objectName: "mtProxyPriceUnknown"
                                width: parent.width
                                visible: root.isMtProxy && root.store.isMtProxyAmountFailed
                                isFailed: true
                                isBusy: root.store.isLoadingMtProxyAmount
                                message: L10n.tr2("Не удалось получить цену", "Could not get the price")
                                onRetryTapped: root.store.retryMtProxyAmount()
                            }

                            DefaultTextButtonWidget {
                                objectName: "orderMainButton"
                                width: parent.width
                                text: root.hasCouponText ? L10n.tr2("Применить купон", "Apply coupon")
                                                         : L10n.tr2("Купить прокси", "Buy proxy")
                                type: !root.store.hasSelectedAmount ? ButtonType.disable
                                      : root.hasCouponText ? ButtonType.green : ButtonType.primary
                                isDisabled: !root.store.hasSelectedAmount
                                isLoading: root.store.isLoadingBuyProxy || (root.isMtProxy && root.store.isLoadingMtProxyAmount)
                                onTapped: root.onMainButton()
                            }
                        }
                    }
                }
            }
        }
    }
}
