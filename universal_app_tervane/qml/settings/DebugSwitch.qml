import QtQuick
import Tervane.Controls

// A labelled on/off switch of the developer dialog and the mock sheet. It shows the owner's value
// and reports a tap as the wanted value; the owner decides.
Item {
    id: root

    property string text
    property bool checked: false
    property color textColor: Theme.foreground.primary

    signal toggled(bool value)

    implicitWidth: 280
    implicitHeight: Math.max(label.implicitHeight, 28) + 8
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.checked
    Accessible.onToggleAction: root.toggled(!root.checked)
    Accessible.onPressAction: root.toggled(!root.checked)

    StyledText {
        id: label

        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: Theme.spacing.s12
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textStyle: Theme.text.text14Medium
        color: root.textColor
        wrapMode: Text.Wrap
    }

    Rectangle {
        id: track

        objectName: "switchTrack"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 24
        radius: Theme.radius.r12
        color: root.checked ? Theme.background.accent : Theme.background.control
        border.width: 1
        border.color: Theme.debug.switchBorder

        Rectangle {
            x: root.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: 9
            color: root.checked ? Theme.background.black : Theme.background.white
        }
    }

    CustomInkWell {
        objectName: "switchTap"
        anchors.fill: parent
        onTapped: root.toggled(!root.checked)
    }
}
