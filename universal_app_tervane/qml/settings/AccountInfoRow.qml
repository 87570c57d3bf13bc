import QtQuick
import Tervane.Controls

// One fact of the account: the label in grey on the left, the value on the right, each at most
// two lines; rounded on the desktop.
Rectangle {
    id: root

    property string label
    property string value

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 32
    radius: FormFactor.isDesktop ? Theme.radius.r14 : 0
    color: Theme.background.card
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label + " " + root.value

    StyledText {
        id: labelText

        objectName: "accountRowLabel"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: (root.width - 50) / 2
        text: root.label
        textStyle: Theme.text.text14Medium
        color: Theme.foreground.secondary
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    StyledText {
        id: valueText

        objectName: "accountRowValue"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        width: (root.width - 50) / 2
        text: root.value
        textStyle: Theme.text.text14Bold
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
