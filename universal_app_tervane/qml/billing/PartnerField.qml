import QtQuick
import Tervane.Controls

// One referral link or coupon: its text ("Data copied" for a while after a copy), an optional "+"
// that creates a coupon and an optional copy icon.
Item {
    id: root

    property string text
    property bool copied: false
    property bool showCreate: false
    // The "+" is inert while a coupon is being created.
    property bool canTapCreate: true
    property bool showCopy: true
    property bool isDesktop: FormFactor.isDesktop

    signal createTapped()
    signal copyTapped()

    objectName: "partnerField"
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.r8
        color: root.isDesktop ? "transparent" : Theme.background.card
        border.width: root.isDesktop ? 1 : 0
        border.color: Theme.input.border
    }

    Row {
        id: row

        x: 16
        width: parent.width - 32
        height: parent.height
        spacing: Theme.spacing.s10

        StyledText {
            objectName: "partnerFieldText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - (create.visible ? create.width + row.spacing : 0)
                            - (copy.visible ? copy.width + row.spacing : 0))
            maximumLineCount: 1
            elide: Text.ElideRight
            text: root.copied ? L10n.tr2("Данные скопированы", "Data copied") : root.text
            textStyle: Theme.text.text14Medium
            color: root.copied ? Theme.foreground.green : Theme.foreground.primary
        }

        CustomInkWell {
            id: create

            objectName: "partnerFieldCreate"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showCreate
            width: 24
            height: 24
            hasAction: root.canTapCreate
            onTapped: root.createTapped()
            Accessible.role: Accessible.Button
            Accessible.name: L10n.tr2("Создать купон", "Create a coupon")
            Accessible.onPressAction: {
                if (root.canTapCreate)
                    root.createTapped()
            }

            StyledText {
                anchors.centerIn: parent
                text: "+"
                textStyle: Theme.text.text22SemiBold
                color: Theme.foreground.secondary
            }
        }
    }

    CustomInkWell {
        id: copy

        objectName: "partnerFieldCopy"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showCopy
        width: 24
        height: 24
        onTapped: root.copyTapped()
        Accessible.role: Accessible.Button
        Accessible.name: L10n.tr2("Копировать", "Copy")
        Accessible.onPressAction: root.copyTapped()

        SvgIcon {
            anchors.centerIn: parent
            path: "assets/icons/copy_2.svg"
            size: 18
            color: Theme.icon.secondary
        }
    }
}
