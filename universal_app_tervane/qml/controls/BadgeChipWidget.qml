import QtQuick

// A pill with a text and, when it can be removed, a close cross before the text.
Rectangle {
    id: root

    property string text
    property string iconPath: "assets/icons/close.svg"
    property color backgroundColor: Theme.background.raised
    property color textColor: Theme.foreground.primary
    property color iconColor: Theme.icon.primary
    // False when the owner gave no remove action: no cross.
    property bool removable: false
    // Its removal runs: a spinner stands in the cross's place, and a second tap removes nothing.
    property bool isBusy: false

    signal removed()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    radius: Theme.radius.r30
    color: root.backgroundColor
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacing.s5

        CustomInkWell {
            objectName: "chipRemove"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.removable && !root.isBusy
            width: 16
            height: 16
            onTapped: {
                if (!root.isBusy)
                    root.removed()
            }
            Accessible.role: Accessible.Button
            Accessible.name: L10n.tr2("Удалить", "Remove") + " " + root.text
            Accessible.onPressAction: {
                if (!root.isBusy)
                    root.removed()
            }

            SvgIcon {
                path: root.iconPath
                size: 16
                color: root.iconColor
            }
        }

        LoadingIndicator {
            objectName: "chipRemoveSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.removable && root.isBusy
            size: 16
            strokeWidth: 2
        }

        StyledText {
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textStyle: Theme.text.text13SemiBold
            color: root.textColor
        }
    }
}
