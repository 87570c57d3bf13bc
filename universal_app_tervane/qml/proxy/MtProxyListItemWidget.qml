import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// An MTProto proxy's row: flag, country and days left, the "MTProto" pill with the address, and
// at the right the copy and chat buttons. It cannot be chosen and has no menu; the list decides
// what copying and opening the link do.
ProxyListCardWidget {
    id: root

    // MtProxyModel.
    required property var proxy
    // DirectoryStore.countriesList.
    property var countries: null
    // The time the days left count from: the proxy store's minute clock (null: the formatter's clock).
    property var now: null

    readonly property string countryName: lookup.country ? lookup.country.nameEn : root.proxy.countryId.toUpperCase()
    readonly property var daysBadge: ProxyListFormat.mtDaysBadgeOf(root.proxy.endDate, root.now, L10n.language)

    signal copyTapped()
    signal chatTapped()

    objectName: "mtProxyListItem"
    tappable: false
    accessibleName: root.countryName + ", MTProto " + root.proxy.ip + ":" + root.proxy.port

    CountryLookup {
        id: lookup

        countries: root.countries
        code: root.proxy.countryId
    }

    Item {
        width: parent.width
        height: Math.max(texts.implicitHeight, 24)

        CountryFlagWidget {
            id: flag

            anchors.verticalCenter: parent.verticalCenter
            countryCode: root.proxy.countryId
            flagWidth: 32
            flagHeight: 24
        }

        Column {
            id: texts

            anchors.left: flag.right
            anchors.leftMargin: Theme.spacing.s16
            anchors.right: actions.left
            anchors.rightMargin: Theme.spacing.s14
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.s2

            Row {
                spacing: Theme.spacing.s8

                StyledText {
                    objectName: "mtProxyCountryName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.countryName
                    textStyle: Theme.text.tight14SemiBold
                }

                ProxyBadge {
                    objectName: "mtProxyDaysBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.daysBadge.shown
                    text: root.daysBadge.text
                    horizontalPadding: Theme.spacing.s6
                    fontWeight: 600
                    radius: Theme.radius.r4
                    color: root.daysBadge.expiring ? Theme.background.expiringBadge : Theme.background.raised
                    textColor: root.daysBadge.expiring ? Theme.foreground.alert : Theme.foreground.secondary
                }
            }

            Row {
                spacing: Theme.spacing.s10

                ProxyBadge {
                    objectName: "mtProxyTypeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "MTProto"
                    radius: Theme.radius.r20
                    color: Theme.background.accent
                    textColor: Theme.foreground.colorOnLight
                }

                StyledText {
                    objectName: "mtProxyAddress"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.proxy.ip + ":" + root.proxy.port
                    textStyle: Theme.text.tight13Regular
                }
            }
        }

        Row {
            id: actions

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.s14

            CustomInkWell {
                objectName: "mtProxyCopy"
                width: 18
                height: 18
                onTapped: root.copyTapped()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr2("Копировать", "Copy")
                Accessible.onPressAction: root.copyTapped()

                SvgIcon {
                    path: "assets/icons/copy.svg"
                    size: 18
                    color: Theme.icon.secondary
                }
            }

            CustomInkWell {
                objectName: "mtProxyChat"
                width: 18
                height: 18
                onTapped: root.chatTapped()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr2("Открыть", "Open")
                Accessible.onPressAction: root.chatTapped()

                SvgIcon {
                    path: "assets/icons/chat.svg"
                    size: 18
                    color: Theme.icon.secondary
                }
            }
        }
    }
}
