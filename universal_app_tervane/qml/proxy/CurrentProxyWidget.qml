import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Proxy

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The card under the connect button: the connection status with its subtitle or the failure of
// the last connect, the protocol picker, and either the selected proxy or what to do to get one
// (select, add or buy a proxy). A shimmer while the first load runs.
Item {
    id: root

    required property ProxyStore store
    // The country names.
    property DirectoryStore directoryStore: null
    // The phone layout: the selected proxy's card opens the proxy list.
    property bool isMobile: false

    signal openProxyList()
    signal openLocalProxyForm()
    signal openBuying()

    readonly property int stateProxy: root.store.stateProxy
    readonly property var card: ConnectTabFormat.currentProxyCardOf(root.stateProxy, root.store.hasSelectedProxy,
                                                                     root.store.hasAvailableProxies, root.store.isGuest,
                                                                     root.store.availableProtocolsForCurrent.length)
    readonly property string primaryLabel: ConnectTabFormat.cardActionLabelOf(root.card.primaryAction, L10n.language)
    readonly property bool showsError: ConnectTabFormat.showsConnectError(root.stateProxy, root.store.connectErrorMessage)
    readonly property bool isPurchasedSelected: root.card.hasSelection && !root.store.usesLocalProxy
    readonly property bool hasSpeed: root.store.connectionSpeed !== ""

    function runPrimaryAction(): void {
        if (root.card.primaryAction === "selectProxy")
            root.openProxyList()
        else if (root.card.primaryAction === "addProxy")
            root.openLocalProxyForm()
        else
            root.openBuying()
    }

    objectName: "currentProxyWidget"
    implicitWidth: 376
    implicitHeight: root.store.isInitProxy ? shimmer.implicitHeight : content.implicitHeight

    ShimmerWidget {
        id: shimmer

        objectName: "currentProxyShimmer"
        x: 20
        width: parent.width - 40
        visible: root.store.isInitProxy
        boxHeight: 66
    }

    Column {
        id: content

        x: 20
        width: parent.width - 40
        visible: !root.store.isInitProxy

        GreyContainer {
            objectName: "statusBlock"
            width: parent.width
            height: statusRow.implicitHeight + 28
            roundTop: true
            roundBottom: !root.card.showsLowerBlock && !root.card.showsProtocolPicker
            leftPadding: Theme.spacing.s20
            rightPadding: Theme.spacing.s20
            topPadding: Theme.spacing.s14
            bottomPadding: Theme.spacing.s14

            Item {
                id: statusRow

                width: parent.width
                implicitHeight: statusTexts.implicitHeight

                Column {
                    id: statusTexts

                    anchors.left: parent.left
                    anchors.right: speed.visible ? speed.left : parent.right
                    anchors.rightMargin: speed.visible ? Theme.spacing.s14 : 0
                    spacing: Theme.spacing.s4

                    Row {
                        spacing: Theme.spacing.s12

                        IndicatorDot {
                            anchors.verticalCenter: parent.verticalCenter
                            stateProxy: root.stateProxy
                        }

                        StyledText {
                            objectName: "statusTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: ConnectTabFormat.statusTitle(root.stateProxy, L10n.language)
                            textStyle: Theme.text.tight16SemiBold
                        }
                    }

                    StyledText {
                        objectName: "statusSubtitle"
                        width: parent.width
                        text: root.showsError ? root.store.connectErrorMessage : root.store.statusSubtitle
                        textStyle: Theme.text.tight13Regular
                        color: root.showsError ? Theme.foreground.alert : Theme.foreground.secondary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }

                StyledText {
                    id: speed

                    objectName: "connectionSpeed"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.hasSpeed
                    text: root.store.connectionSpeed + " Mbit/s"
                    textStyle: Theme.text.tight14SemiBold
                }
            }
        }

        Item {
            width: 1
            height: 2
            visible: picker.visible
        }

        ProtocolPickerWidget {
            id: picker

            width: parent.width
            visible: root.card.showsProtocolPicker && picker.isShown
            store: root.store
        }

        Item {
            width: 1
            height: 2
            visible: root.card.showsLowerBlock
        }

        // Nothing selected: what to do to get a proxy.
        CustomInkWell {
            objectName: "primaryActionCard"
            width: parent.width
            height: primaryBlock.height
            visible: root.card.showsLowerBlock && !root.card.hasSelection
            onTapped: root.runPrimaryAction()
            Accessible.role: Accessible.Button
            Accessible.name: root.primaryLabel
            Accessible.onPressAction: root.runPrimaryAction()

            GreyContainer {
                id: primaryBlock

                width: parent.width
                height: primaryText.implicitHeight + 30
                roundBottom: !root.card.offersSecondAddBlock
                padding: Theme.spacing.s20
                topPadding: Theme.spacing.s15
                bottomPadding: Theme.spacing.s15

                StyledText {
                    id: primaryText

                    objectName: "primaryActionLabel"
                    width: parent.width
                    text: root.primaryLabel
                    textStyle: Theme.text.tight14SemiBold
                    color: Theme.foreground.accent
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        Item {
            width: 1
            height: 2
            visible: secondAdd.visible
        }

        CustomInkWell {
            id: secondAdd

            objectName: "addProxyCard"
            width: parent.width
            height: secondBlock.height
            visible: root.card.showsLowerBlock && root.card.offersSecondAddBlock
            onTapped: root.openLocalProxyForm()
            Accessible.role: Accessible.Button
            Accessible.name: secondText.text
            Accessible.onPressAction: root.openLocalProxyForm()

            GreyContainer {
                id: secondBlock

                width: parent.width
                height: secondText.implicitHeight + 30
                roundBottom: true
                padding: Theme.spacing.s20
                topPadding: Theme.spacing.s15
                bottomPadding: Theme.spacing.s15

                StyledText {
                    id: secondText

                    objectName: "addProxyLabel"
                    width: parent.width
                    text: ConnectTabFormat.cardActionLabelOf("addProxy", L10n.language)
                    textStyle: Theme.text.tight14SemiBold
                    color: Theme.foreground.accent
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        // The selected proxy; on the phone a tap opens the proxy list.
        CustomInkWell {
            objectName: "selectedProxyCard"
            width: parent.width
            height: selectedBlock.height
            visible: root.card.showsLowerBlock && root.card.hasSelection
            hasAction: root.isMobile
            onTapped: root.openProxyList()
            Accessible.role: root.isMobile ? Accessible.Button : Accessible.Pane
            Accessible.name: root.store.usesLocalProxy
                             ? (root.store.currentLocalProxy ? root.store.currentLocalProxy.name : "")
                             : root.store.currentProxy.ip

            GreyContainer {
                id: selectedBlock

                width: parent.width
                height: Math.max(selectedRow.implicitHeight, 18) + (root.isMobile ? 30 : 28)
                roundBottom: true
                leftPadding: Theme.spacing.s20
                rightPadding: Theme.spacing.s20
                topPadding: root.isMobile ? Theme.spacing.s15 : Theme.spacing.s14
                bottomPadding: root.isMobile ? Theme.spacing.s15 : Theme.spacing.s14

                Item {
                    id: selectedRow

                    width: parent.width
                    implicitHeight: Math.max(purchased.visible ? purchased.implicitHeight : 0,
                                             local.visible ? local.implicitHeight : 0)

                    ProxyDetail {
                        id: purchased

                        anchors.verticalCenter: parent.verticalCenter
                        visible: !root.store.usesLocalProxy
                        proxy: root.store.currentProxy
                        showDays: false
                        countries: root.directoryStore ? root.directoryStore.countriesList : null
                    }

                    // Built only while an own proxy is in use.
                    Loader {
                        id: local

                        anchors.left: parent.left
                        anchors.right: arrow.visible ? arrow.left : parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        active: root.store.usesLocalProxy && root.store.currentLocalProxy !== null
                        visible: local.active
                        sourceComponent: LocalProxyDetail {
                            proxy: root.store.currentLocalProxy
                            countryCode: root.store.currentLocalProxy ? root.store.currentLocalProxy.countryCode : ""
                        }
                    }

                    SvgIcon {
                        id: arrow

                        objectName: "selectedProxyArrow"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.isMobile
                        path: "assets/icons/arrowRigth.svg"
                        size: 18
                        color: Theme.foreground.disabled
                    }
                }
            }
        }

        // The time left of the selected purchased proxy, on a strip with round bottom corners.
        Item {
            objectName: "remainingStrip"
            width: parent.width
            height: remaining.implicitHeight + 8
            visible: root.card.showsLowerBlock && root.isPurchasedSelected
            clip: true

            Rectangle {
                y: -8
                width: parent.width
                height: parent.height + 8
                radius: Theme.radius.r8
                color: Theme.glass.highlight
            }

            StyledText {
                id: remaining

                objectName: "remainingText"
                x: 20
                y: 4
                width: parent.width - 40
                text: parent.visible ? ConnectTabFormat.remainingTime(root.store.currentProxy.dateEnd, root.store.now, L10n.language) : ""
                textStyle: Theme.text.tight12SemiBold
                color: Theme.foreground.secondary
            }
        }
    }
}
