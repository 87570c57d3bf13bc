import QtQuick
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// One payment system: its name, the names of its methods (phones) or an info icon that shows
// them (desktop), and its logo drawn as a grey silhouette. The whole card takes the tap.
CustomInkWell {
    id: root

    required property var system
    property bool isDesktop: FormFactor.isDesktop
    // Resolves the logo's path on the server in force.
    property BalanceStore store: null
    // The desktop info icon is shown when the system has methods; it reports their names.
    property bool showInfo: false

    signal infoTapped(string summary)

    readonly property string summary: BillingFormat.methodsSummary(root.system, L10n.language)
    readonly property color logoTint: Theme.foreground.muted

    objectName: "paymentSystemWidget"
    implicitHeight: root.isDesktop ? Math.max(65, desktopRow.implicitHeight + 30) : phoneColumn.implicitHeight + 32
    Accessible.role: Accessible.Button
    Accessible.name: root.system.name
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.r14
        color: root.isDesktop ? Theme.glass.fill : Theme.background.card
    }

    Column {
        id: phoneColumn

        visible: !root.isDesktop
        x: 20
        y: 16
        width: parent.width - 40
        spacing: Theme.spacing.s8

        Item {
            width: parent.width
            height: Math.max(phoneName.implicitHeight, 26)

            StyledText {
                id: phoneName

                objectName: "paymentSystemName"
                anchors.left: parent.left
                anchors.right: phoneLogo.left
                anchors.rightMargin: Theme.spacing.s12
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: root.system.name
                textStyle: Theme.text.text16SemiBold
                color: Theme.foreground.primary
            }
            PaymentIconWidget {
                id: phoneLogo

                store: root.store
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                path: BillingFormat.systemLogoPath(root.system)
                iconHeight: 26
                tint: root.logoTint
            }
        }

        StyledText {
            objectName: "paymentSystemSummary"
            width: parent.width
            visible: root.summary !== ""
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: root.summary
            textStyle: Theme.text.text13Regular
            color: Theme.foreground.muted
        }
    }

    Row {
        id: desktopRow

        visible: root.isDesktop
        x: 20
        width: parent.width - 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.s10

        StyledText {
            objectName: "paymentSystemName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, desktopRow.width - desktopLogo.width - 50)
            elide: Text.ElideRight
            text: root.system.name
            textStyle: Theme.text.text16SemiBold
            color: Theme.foreground.primary
        }

        CustomInkWell {
            objectName: "paymentSystemInfo"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.summary !== ""
            width: 24
            height: 24
            hasAction: root.showInfo
            onTapped: root.infoTapped(root.summary)
            Accessible.role: Accessible.Button
            Accessible.name: root.summary
            Accessible.onPressAction: root.infoTapped(root.summary)

            SvgIcon {
                anchors.centerIn: parent
                path: "assets/icons/info.svg"
                size: 16
                color: Theme.icon.secondary
            }
        }
    }

    PaymentIconWidget {
        id: desktopLogo

        store: root.store
        visible: root.isDesktop && url !== ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        path: BillingFormat.systemLogoPath(root.system)
        iconHeight: 26
        tint: root.logoTint
    }
}
