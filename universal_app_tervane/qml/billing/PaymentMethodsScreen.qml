import QtQuick
import QtQuick.Controls.Basic
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The top-up's second page: the chosen system's methods with a search, and "Pay" once a method
// is chosen. Leaving the page forgets the method and the search; the amount stays.
Item {
    id: root

    required property BalanceStore store
    required property NavigationService navigation

    readonly property var methods: root.store.fintpaymentSystemController !== ""
                                   // Billing's records come from a library that gives qmllint no type data.
                                   ? root.store.findPaymentSystemList : root.store.paymentSystem.methods // qmllint disable type
    // Billing's records come from a library that gives qmllint no type data.
    readonly property bool hasMethod: root.store.paymentMethod.id !== 0 // qmllint disable type

    function search(text: string): void {
        root.store.findPaymentSystemControllerText = text
        root.store.setFindPaymentSystemText(text)
        root.store.searchPaymentSystem(text)
    }

    function clearSearch(): void {
        root.store.findPaymentSystemControllerText = ""
        root.store.setFindPaymentSystemText("")
    }

    objectName: "paymentMethodsScreen"
    Component.onDestruction: {
        if (!root.store)
            return
        root.store.resetPaymentMethod()
        root.clearSearch()
    }

    Component {
        id: searchField

        SearchTextField {
            objectName: "paymentMethodSearch"
            searchHint: L10n.tr2("Найти платежную систему", "Find a payment system")
            text: root.store.findPaymentSystemControllerText
            onEdited: text => root.search(text)
            onCleared: root.clearSearch()
        }
    }

    Component {
        id: methodsList

        ListView {
            objectName: "paymentMethodsList"
            clip: true
            spacing: Theme.spacing.s8
            bottomMargin: FormFactor.isDesktop ? Theme.spacing.s10 : 120
            boundsBehavior: Flickable.StopAtBounds
            model: root.methods
            ScrollBar.vertical: CustomScrollBar {
                shown: FormFactor.isDesktop
            }
            delegate: PaymentMethosWidget {
                required property var modelData

                width: ListView.view.width - (FormFactor.isDesktop ? 12 : 0)
                method: modelData
                store: root.store
                selected: modelData.id === root.store.paymentMethod.id
                onTapped: root.store.changePaymentMethod(modelData)
            }
        }
    }

    Component {
        id: payButton

        DefaultTextButtonWidget {
            objectName: "payButton"
            type: ButtonType.primary
            text: L10n.tr2("Оплатить", "Pay")
            isLoading: root.store.isLoadingPayment
            onTapped: root.store.payment(L10n.language)
        }
    }

    CustomAppBar {
        id: appBar

        width: parent.width
        title: FormFactor.isDesktop ? "" : L10n.tr2("Оплата", "Payment")
        leadingIcon: "assets/icons/arrowleft.svg"
        leadingText: L10n.tr2("Назад", "Back")
        onLeadingTapped: root.navigation.pop()
    }

    AdaptiveScreen {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        desktop: Component {
            Item {
                objectName: "paymentMethodsDesktop"

                Column {
                    id: desktopTop

                    width: parent.width
                    spacing: Theme.spacing.s14

                    PaymentSystemWidget {
                        width: parent.width
                        system: root.store.paymentSystem
                        store: root.store
                        isDesktop: true
                        hasAction: false
                        showInfo: false
                    }
                    Loader {
                        width: parent.width
                        sourceComponent: searchField
                    }
                }
                Loader {
                    anchors.top: desktopTop.bottom
                    anchors.topMargin: Theme.spacing.s14
                    anchors.bottom: desktopPay.top
                    anchors.bottomMargin: desktopPay.active ? Theme.spacing.s14 : 0
                    width: parent.width
                    sourceComponent: methodsList
                }
                Loader {
                    id: desktopPay

                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: active ? Theme.spacing.s14 : 0
                    width: parent.width
                    height: active ? 50 : 0
                    active: root.hasMethod
                    sourceComponent: payButton
                }
            }
        }
        phone: Component {
            Rectangle {
                objectName: "paymentMethodsPhone"
                color: Theme.background.page

                Column {
                    id: phoneTop

                    y: 14
                    x: 20
                    width: parent.width - 40
                    spacing: Theme.spacing.s14

                    BalanceWidget {
                        width: parent.width
                        store: root.store
                        showTopUp: false
                        figureText: root.store.amountControllerText.trim()
                    }
                    StyledText {
                        objectName: "chosenSystemName"
                        width: parent.width
                        elide: Text.ElideRight
                        text: root.store.paymentSystem.name
                        textStyle: Theme.text.text18Bold
                        color: Theme.foreground.primary
                    }
                    Loader {
                        width: parent.width
                        sourceComponent: searchField
                    }
                }
                Loader {
                    anchors.top: phoneTop.bottom
                    anchors.topMargin: Theme.spacing.s14
                    anchors.bottom: parent.bottom
                    x: 20
                    width: parent.width - 40
                    sourceComponent: methodsList
                }
                Loader {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.spacing.s24
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 40
                    height: 50
                    active: root.hasMethod
                    sourceComponent: payButton
                }
            }
        }
    }
}
