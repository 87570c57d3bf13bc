import QtQuick
import Tervane.Controls
import Tervane.Settings

// One checked proxy: the host with its port and detected protocol above; below, the check time and
// anonymity of a working proxy, or "Invalid" for one that failed.
Item {
    id: root

    // ProxyCheckResultModel.
    required property var result

    readonly property string protocol: CheckerFormat.protocolBadge(root.result.type)

    objectName: "resultCheckProxyWidget"
    implicitHeight: upper.height + 1 + lower.height
    Accessible.role: Accessible.StaticText
    Accessible.name: root.result.host + ":" + root.result.port

    Rectangle {
        id: upper

        width: parent.width
        height: 56
        radius: Theme.radius.r14
        color: Theme.background.card

        // Square bottom corners: the two parts read as one card.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 14
            color: parent.color
        }

        Row {
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.s10

            StyledText {
                objectName: "resultHost"
                anchors.verticalCenter: parent.verticalCenter
                text: root.result.host
                textStyle: Theme.text.text16Bold
                color: Theme.foreground.primary
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: portText.implicitWidth + 16
                height: 24
                radius: Theme.radius.r12
                color: Theme.background.raised

                StyledText {
                    id: portText

                    objectName: "resultPort"
                    anchors.centerIn: parent
                    text: String(root.result.port)
                    textStyle: Theme.text.text13SemiBold
                    color: Theme.foreground.primary
                }
            }
        }

        Rectangle {
            objectName: "resultProtocol"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.s20
            anchors.verticalCenter: parent.verticalCenter
            visible: root.protocol !== ""
            width: protocolText.implicitWidth + 16
            height: 24
            radius: Theme.radius.r12
            color: Theme.background.accent

            StyledText {
                id: protocolText

                anchors.centerIn: parent
                text: root.protocol
                textStyle: Theme.text.text13SemiBold
                color: Theme.foreground.colorOnLight
            }
        }
    }

    Rectangle {
        y: upper.height
        width: parent.width
        height: 1
        color: Theme.background.page
    }

    Rectangle {
        id: lower

        y: upper.height + 1
        width: parent.width
        height: root.result.isWorking ? working.implicitHeight + 28 : 52
        radius: Theme.radius.r14
        color: Theme.background.card

        Rectangle {
            width: parent.width
            height: 14
            color: parent.color
        }

        Column {
            id: working

            x: 20
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.s8
            visible: root.result.isWorking

            Item {
                width: parent.width
                height: 20

                StyledText {
                    text: L10n.tr2("Время проверки", "Check time")
                    textStyle: Theme.text.text14Regular
                    color: Theme.foreground.secondary
                }
                StyledText {
                    objectName: "resultCheckTime"
                    anchors.right: parent.right
                    text: CheckerFormat.responseTimeText(root.result.responseTimeMs, L10n.language)
                    textStyle: Theme.text.text14Medium
                    color: Theme.foreground.primary
                }
            }

            Item {
                width: parent.width
                height: 20

                StyledText {
                    text: L10n.tr2("Анонимность", "Anonymity")
                    textStyle: Theme.text.text14Regular
                    color: Theme.foreground.secondary
                }
                StyledText {
                    objectName: "resultAnonymity"
                    anchors.right: parent.right
                    text: CheckerFormat.anonymityTitle(root.result.anonymityLevel, L10n.language)
                    textStyle: Theme.text.text14Medium
                    color: Theme.foreground.primary
                }
            }
        }

        StyledText {
            objectName: "resultInvalid"
            anchors.centerIn: parent
            visible: !root.result.isWorking
            text: L10n.tr2("Невалидный", "Invalid")
            textStyle: Theme.text.text14Medium
            color: Theme.foreground.alert
        }
    }
}
