import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// A local proxy in one compact row: its flag (or a server sign without a country), name,
// protocol, host and traffic.
Item {
    id: root

    // LocalProxyModel, or null for none.
    property var proxy: null
    property var trafficBytes: null
    property string countryCode

    objectName: "localProxyDetail"
    implicitWidth: 336
    implicitHeight: Math.max(24, details.implicitHeight)

    Item {
        id: mark

        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 24

        CountryFlagWidget {
            objectName: "localProxyFlag"
            visible: root.countryCode !== ""
            countryCode: root.countryCode
            flagWidth: 32
            flagHeight: 24
        }

        Rectangle {
            objectName: "localProxyServerBox"
            anchors.fill: parent
            visible: root.countryCode === ""
            radius: Theme.radius.r2
            color: Theme.background.raised

            SvgIcon {
                anchors.centerIn: parent
                path: "assets/icons/server.svg"
                size: 14
                color: Theme.icon.secondary
            }
        }
    }

    Column {
        id: details

        anchors.left: mark.right
        anchors.leftMargin: Theme.spacing.s14
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.s2

        StyledText {
            objectName: "localProxyName"
            width: parent.width
            text: root.proxy ? root.proxy.name : ""
            textStyle: Theme.text.tight14SemiBold
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        Item {
            width: parent.width
            height: protocolBadge.implicitHeight

            ProxyBadge {
                id: protocolBadge

                objectName: "localProxyProtocolBadge"
                text: root.proxy ? ConnectTabFormat.protocolLabel(root.proxy.protocol) : ""
                radius: Theme.radius.r20
                color: Theme.background.accent
                textColor: Theme.foreground.colorOnLight
            }

            StyledText {
                objectName: "localProxyHost"
                anchors.left: protocolBadge.right
                anchors.leftMargin: Theme.spacing.s6
                anchors.right: traffic.visible ? traffic.left : parent.right
                anchors.rightMargin: traffic.visible ? Theme.spacing.s16 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: root.proxy ? root.proxy.host : ""
                textStyle: Theme.text.tight13Regular
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Row {
                id: traffic

                objectName: "localProxyTraffic"
                anchors.right: parent.right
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
                    objectName: "localProxyTrafficText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: traffic.visible ? ConnectTabFormat.trafficText(root.trafficBytes) : ""
                    textStyle: Theme.text.tight12SemiBold
                    color: Theme.foreground.secondary
                }
            }
        }
    }
}
