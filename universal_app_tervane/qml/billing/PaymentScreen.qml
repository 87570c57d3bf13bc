import QtQuick
import QtQuick.Controls.Basic
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The top-up's first page: the amount and the payment systems. A system opens its methods once
// an amount is typed. Leaving the page clears the amount. Systems that failed to load show the
// error with a retry, never an empty list; the page asks again for what failed when it opens.
Item {
    id: root

    required property BalanceStore store
    required property NavigationService navigation
    // The location of this page, where a system nests the methods page.
    property string location: Paths.balance + Paths.payment


    function chooseSystem(system: var): void {
        if (root.store.amountControllerText !== "") {
            root.store.changePaymentSystem(system)
            root.navigation.pushNested(root.location, Paths.paymentMethods, Paths.subscriptions)
        } else {
            root.navigation.showSnackBar(L10n.tr2("Заполните сумму пополнения", "Enter the top-up amount"), 3,
                                         SnackBar.SnackBarType.error)
        }
    }

    function showDescription(summary: string): void {
        root.navigation.showBottomSheet(descriptionSheet, { text: summary, navigation: root.navigation })
    }

    objectName: "paymentScreen"
    Component.onCompleted: root.store.reloadFailed()
    Component.onDestruction: {
        if (root.store)
            root.store.amountControllerText = ""
    }

    Component {
        id: descriptionSheet

        PaymentDescriptionSheet {}
    }

    Component {
        id: systemsState

        Item {
            LoadingIndicator {
                objectName: "paymentSystemsLoading"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Theme.spacing.s20
                visible: !root.store.isPaymentMethodsLoadFailed
                size: 32
                color: Theme.foreground.accent
            }
            LoadErrorState {
                objectName: "paymentSystemsLoadError"
                width: parent.width
                visible: root.store.isPaymentMethodsLoadFailed
                title: L10n.tr2("Не удалось загрузить платежные системы", "Could not load the payment systems")
                isBusy: root.store.isLoadingPaymentMethods
                onRetryTapped: root.store.retryPaymentMethods()
            }
        }
    }

    Component {
        id: systemsList

        ListView {
            id: list

            objectName: "paymentSystemsList"
            clip: true
            spacing: Theme.spacing.s10
            bottomMargin: Theme.spacing.s40
            boundsBehavior: Flickable.StopAtBounds
            model: root.store.paymentMethodsList
            ScrollBar.vertical: CustomScrollBar {
                shown: FormFactor.isDesktop
            }
            delegate: PaymentSystemWidget {
                required property var modelData

                width: ListView.view.width - (FormFactor.isDesktop ? 12 : 0)
                system: modelData
                store: root.store
                showInfo: FormFactor.isDesktop
                onTapped: root.chooseSystem(modelData)
                onInfoTapped: summary => root.showDescription(summary)
            }
        }
    }

    AdaptiveScreen {
        anchors.fill: parent
        desktop: Component {
            Item {
                objectName: "paymentDesktop"

                Column {
                    id: desktopTop

                    width: parent.width
                    spacing: Theme.spacing.s14

                    BillingHeading {
                        text: L10n.tr2("Сумма пополнения", "Top-up amount")
                    }
                    AmountField {
                        width: parent.width
                        store: root.store
                    }
                    Item {
                        width: 1
                        height: 10
                    }
                    BillingHeading {
                        text: L10n.tr2("Платежные системы", "Payment systems")
                    }
                }
                Loader {
                    anchors.top: desktopTop.bottom
                    anchors.topMargin: Theme.spacing.s14
                    anchors.bottom: parent.bottom
                    width: parent.width
                    sourceComponent: root.store.isPaymentMethodsLoaded ? systemsList : systemsState
                }
            }
        }
        phone: Component {
            Rectangle {
                objectName: "paymentPhone"
                color: Theme.background.page

                CustomAppBar {
                    id: appBar

                    width: parent.width
                    title: L10n.tr2("Оплата", "Payment")
                    leadingIcon: "assets/icons/arrowleft.svg"
                    leadingText: L10n.tr2("Назад", "Back")
                    onLeadingTapped: root.navigation.pop()
                }
                Column {
                    id: phoneTop

                    anchors.top: appBar.bottom
                    anchors.topMargin: Theme.spacing.s14
                    x: 20
                    width: parent.width - 40
                    spacing: Theme.spacing.s14

                    BalanceWidget {
                        width: parent.width
                        store: root.store
                        showTopUp: false
                    }
                    AmountField {
                        width: parent.width
                        store: root.store
                        label: L10n.tr2("Сумма пополнения", "Top-up amount")
                    }
                    BillingHeading {
                        text: L10n.tr2("Платежные системы", "Payment systems")
                    }
                }
                Loader {
                    anchors.top: phoneTop.bottom
                    anchors.topMargin: Theme.spacing.s14
                    anchors.bottom: parent.bottom
                    x: 20
                    width: parent.width - 40
                    sourceComponent: root.store.isPaymentMethodsLoaded ? systemsList : systemsState
                }
            }
        }
    }
}
