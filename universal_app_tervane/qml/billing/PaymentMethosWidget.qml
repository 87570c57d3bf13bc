import QtQuick
import QtQuick.Controls.Basic
import Tervane.Billing
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// One payment method: its icon, its name in the view's language, an info icon whose tap shows
// the description, and a radio mark; the whole row takes the tap.
RadioButtonRowWidget {
    id: root

    required property var method
    property bool isDesktop: FormFactor.isDesktop
    // Resolves the logo's path on the server in force.
    property BalanceStore store: null

    readonly property string name: BillingFormat.methodName(root.method, L10n.language)
    readonly property string description: BillingFormat.methodDescription(root.method, L10n.language)

    objectName: "paymentMethosWidget"
    title: root.name
    padding: ({ left: Theme.spacing.s20, right: Theme.spacing.s20, top: Theme.spacing.s16, bottom: Theme.spacing.s16 })

    Rectangle {
        z: -1
        anchors.fill: parent
        visible: root.isDesktop
        radius: Theme.radius.r14
        color: Theme.glass.fill
    }

    leading: Component {
        PaymentIconWidget {
            store: root.store
            path: BillingFormat.methodIconPath(root.method)
            fallbackPath: root.method.iconPath2
            iconWidth: 20
            iconHeight: 20
            fit: "contain"
        }
    }

    titleView: Component {
        Row {
            spacing: Theme.spacing.s8

            StyledText {
                id: nameText

                objectName: "paymentMethodName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - (info.visible ? info.width + 8 : 0))
                elide: Text.ElideRight
                text: root.name
                textStyle: Theme.text.text14Medium
                color: Theme.foreground.primary
            }

            CustomInkWell {
                id: info

                objectName: "paymentMethodInfo"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.description !== ""
                width: 20
                height: 20
                onTapped: tip.visible = !tip.visible
                Accessible.role: Accessible.Button
                Accessible.name: root.description
                Accessible.onPressAction: tip.visible = !tip.visible

                SvgIcon {
                    anchors.centerIn: parent
                    path: "assets/icons/info.svg"
                    size: 14
                    color: Theme.icon.secondary
                }

                ToolTip {
                    id: tip

                    objectName: "paymentMethodTooltip"
                    text: root.description
                    timeout: 5000
                    // The server's description is text, never markup (the default label reads
                    // tags as rich text).
                    contentItem: StyledText {
                        objectName: "paymentMethodTooltipText"
                        text: tip.text
                        textStyle: Theme.text.text13Regular
                        color: Theme.foreground.primary
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
