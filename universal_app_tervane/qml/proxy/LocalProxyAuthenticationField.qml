import QtQuick
import Tervane.Controls
import Tervane.Proxy

// The chosen authentication method: a label with a pencil and the method's pill; both open the
// method sheet.
Column {
    id: root

    required property LocalProxyFormStore store

    signal openSheet()

    topPadding: Theme.spacing.s10
    bottomPadding: Theme.spacing.s10
    spacing: Theme.spacing.s14

    Item {
        width: root.width
        height: Math.max(methodLabel.implicitHeight, 22)

        LocalProxyFormLabel {
            id: methodLabel

            anchors.verticalCenter: parent.verticalCenter
            compact: true
            text: L10n.tr2("Метод аутентификации", "Authentication method")
        }
        CustomInkWell {
            objectName: "authenticationEdit"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onTapped: root.openSheet()
            Accessible.role: Accessible.Button
            Accessible.name: L10n.tr2("Метод аутентификации", "Authentication method")
            Accessible.onPressAction: tapped()

            SvgIcon {
                x: 2
                y: 2
                path: "assets/icons/pencil.svg"
                size: 18
                color: Theme.icon.secondary
            }
        }
    }

    CustomInkWell {
        objectName: "authenticationPill"
        width: pillText.implicitWidth + 24
        height: pillText.implicitHeight + 14
        radius: Theme.radius.r16
        onTapped: root.openSheet()
        Accessible.role: Accessible.Button
        Accessible.name: pillText.text
        Accessible.onPressAction: tapped()

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius.r16
            color: Theme.background.raised
        }
        StyledText {
            id: pillText

            objectName: "authenticationMethodText"
            anchors.centerIn: parent
            textStyle: Theme.text.text13SemiBold
            text: ProxyDetailsFormat.authenticationTitle(root.store.authenticationMethod, L10n.language)
        }
    }
}
