import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// A purchased proxy in one compact row: flag, country, days left, type, address and traffic.
// Empty for a country the country list does not hold.
Item {
    id: root

    // ProxyModel.
    required property var proxy
    property bool showDays: true
    // Bytes, or null for no traffic figure.
    property var trafficBytes: null
    // DirectoryStore.countriesList.
    property var countries: null
    // The time the days left count from: the proxy store's minute clock (null: the formatter's clock).
    property var now: null

    readonly property var country: lookup.country
    readonly property string typeLabel: ProxyDetailsFormat.versionLabel(root.proxy)
    readonly property var daysBadge: ConnectTabFormat.daysBadgeOf(root.proxy.dateEnd, root.now, L10n.language)

    objectName: "proxyDetail"
    implicitWidth: root.country ? row.implicitWidth : 0
    implicitHeight: root.country ? row.implicitHeight : 0

    CountryLookup {
        id: lookup

        countries: root.countries
        code: root.proxy.countryId
    }

    Row {
        id: row

        visible: root.country !== null
        spacing: Theme.spacing.s16

        CountryFlagWidget {
            anchors.verticalCenter: parent.verticalCenter
            // No flag is asked for while the row is empty.
            countryCode: root.country ? root.proxy.countryId : ""
            flagWidth: 32
            flagHeight: 24
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.s2

            Row {
                spacing: Theme.spacing.s8

                StyledText {
                    objectName: "proxyCountryName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(implicitWidth, root.typeLabel === "IPv4VIP" ? 60 : 42)
                    text: root.country ? root.country.nameEn : ""
                    textStyle: Theme.text.tight14SemiBold
                }

                ProxyBadge {
                    objectName: "proxyDaysBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.showDays && root.daysBadge.shown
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
                    objectName: "proxyTypeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.typeLabel
                    radius: Theme.radius.r20
                    color: Theme.background.accent
                    textColor: Theme.foreground.colorOnLight
                }

                StyledText {
                    objectName: "proxyIp"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.proxy.ip
                    textStyle: Theme.text.tight13Regular
                }

                Row {
                    objectName: "proxyTraffic"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.trafficBytes !== null && root.trafficBytes !== undefined
                    spacing: Theme.spacing.s6

                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        path: "assets/icons/download.svg"
                        size: 9
                        color: Theme.background.success
                    }

                    StyledText {
                        objectName: "proxyTrafficText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.visible ? ConnectTabFormat.trafficText(root.trafficBytes) : ""
                        textStyle: Theme.text.tight12SemiBold
                        color: Theme.foreground.secondary
                    }
                }
            }
        }
    }
}
