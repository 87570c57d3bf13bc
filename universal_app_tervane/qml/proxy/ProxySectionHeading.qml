import QtQuick
import Tervane.Controls
import Tervane.Proxy

// A heading of the proxy details with a pencil at the right that opens its editor.
Item {
    id: root

    property string text

    signal editTapped()

    implicitHeight: Math.max(heading.implicitHeight, 20)

    StyledText {
        id: heading

        x: 20
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.text.text18Bold
        text: root.text
    }
    CustomInkWell {
        objectName: "sectionEdit"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        onTapped: root.editTapped()
        Accessible.role: Accessible.Button
        Accessible.name: root.text
        Accessible.onPressAction: tapped()

        SvgIcon {
            path: "assets/icons/pencil.svg"
            size: 20
            color: Theme.icon.secondary
        }
    }
}
