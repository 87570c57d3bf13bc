import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// Everything of the partner programme page below its app bar. Until the figures, the coupons and
// the partner balance are known, only a spinner; when one of them failed to load, the error with
// a retry and no figures. A later reload keeps the content on screen, and the page opened after a
// failure asks again.
Item {
    id: root

    required property PartnerProgramStore store
    required property BalanceStore balanceStore

    readonly property bool isKnown: root.store.isLoaded && root.balanceStore !== null && root.balanceStore.isBalanceLoaded
    readonly property bool isFailed: root.store.isLoadFailed
                                     || (root.balanceStore !== null && root.balanceStore.isBalanceLoadFailed)
    readonly property bool showsSpinner: !root.isKnown && !root.isFailed
    // Billing's records come from a library that gives qmllint no type data.
    readonly property string partnerBalance: root.isKnown ? root.balanceStore.currentBalance.partnerBalance.twoDecimals // qmllint disable type
                                                          : ""

    function retry(): void {
        root.store.retry()
        if (root.balanceStore)
            root.balanceStore.reloadFailed()
    }

    objectName: "partnerProgramContent"
    Component.onCompleted: {
        root.store.reloadFailed()
        if (root.balanceStore)
            root.balanceStore.reloadFailed()
    }

    LoadErrorState {
        objectName: "partnerProgramLoadError"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        visible: root.isFailed && !root.isKnown
        title: L10n.tr2("Не удалось загрузить партнерскую программу", "Could not load the partner programme")
        isBusy: root.store.isLoading || (root.balanceStore !== null && root.balanceStore.isLoadingBalance)
        onRetryTapped: root.retry()
    }

    LoadingIndicator {
        objectName: "partnerProgramSpinner"
        anchors.centerIn: parent
        visible: root.showsSpinner
        size: 32
        color: Theme.foreground.accent
    }

    Component {
        id: details

        Column {
            spacing: Theme.spacing.s14

            BillingHeading {
                width: parent.width
                text: L10n.tr2("Ваша партнерская ссылка", "Your partner link")
            }
            Repeater {
                model: BillingFormat.shownReferralLinks(root.store.info.referralUrls)

                PartnerField {
                    required property string modelData

                    objectName: "referralLink"
                    width: parent.width
                    text: modelData
                    copied: root.store.copiedValue === modelData
                    onCopyTapped: root.store.copy(modelData)
                }
            }
            StyledText {
                objectName: "referralHelp"
                width: parent.width
                wrapMode: Text.Wrap
                text: BillingFormat.referralHelp(L10n.language)
                textStyle: Theme.text.text13Regular
                color: Theme.foreground.secondary
            }
            BillingHeading {
                width: parent.width
                text: L10n.tr2("Ваши партнерские купоны", "Your partner coupons")
            }
            Repeater {
                model: BillingFormat.couponRows(root.store.coupons, root.store.canCreateCoupon)

                PartnerField {
                    required property var modelData

                    objectName: "couponField"
                    width: parent.width
                    text: modelData.text
                    copied: modelData.copy && root.store.copiedValue === modelData.text
                    showCopy: modelData.copy
                    showCreate: modelData.create
                    canTapCreate: !root.store.isCreatingCoupon
                    onCopyTapped: root.store.copy(modelData.text)
                    onCreateTapped: root.store.createCoupon()
                }
            }
            StyledText {
                objectName: "couponNote"
                width: parent.width
                wrapMode: Text.Wrap
                text: BillingFormat.couponNote(root.store.info.couponPercent, L10n.language)
                textStyle: Theme.text.text13Regular
                color: Theme.foreground.secondary
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: root.isKnown
        sourceComponent: FormFactor.isDesktop ? desktop : phone
    }

    Component {
        id: phone

        Flickable {
            id: phoneScroll

            objectName: "partnerProgramScroll"
            clip: true
            contentHeight: phoneColumn.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: phoneColumn

                x: 20
                y: 14
                width: phoneScroll.width - 40
                spacing: Theme.spacing.s24

                MobileIncomeCard {
                    width: parent.width
                    partnerBalance: root.partnerBalance
                    totalIncome: root.store.info.totalIncome.twoDecimals
                }
                Loader {
                    width: parent.width
                    sourceComponent: details
                }
            }
        }
    }

    Component {
        id: desktop

        Item {
            DesktopIncomeHeader {
                id: header

                y: 20
                width: parent.width
                partnerBalance: root.partnerBalance
                totalIncome: root.store.info.totalIncome.twoDecimals
            }
            GlassPanel {
                anchors.top: header.bottom
                anchors.topMargin: Theme.spacing.s24
                anchors.bottom: parent.bottom
                width: parent.width
                topRadius: 14
                bottomRadius: 14

                Flickable {
                    id: desktopScroll

                    objectName: "partnerProgramScroll"
                    anchors.fill: parent
                    clip: true
                    contentHeight: desktopDetails.implicitHeight + 48
                    boundsBehavior: Flickable.StopAtBounds

                    Loader {
                        id: desktopDetails

                        x: 24
                        y: 24
                        width: desktopScroll.width - 48
                        sourceComponent: details
                    }
                }
            }
        }
    }
}
