import QtQuick
import Tervane.Controls

// A pill of a filter section or sheet: the option's label, drawn chosen or not; a tap reports
// itself unless the chip is inert.
Rectangle {
    id: root

    property string text
    property bool highlighted: false
    property bool tappable: true
    property color highlightColor: Theme.background.accent
    property color highlightTextColor: Theme.foreground.inverse

    signal tapped()

    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 14
    radius: Theme.radius.r30
    color: root.highlighted ? root.highlightColor : Theme.background.raised
    Accessible.role: root.tappable ? Accessible.CheckBox : Accessible.StaticText
    Accessible.name: root.text
    Accessible.checkable: root.tappable
    Accessible.checked: root.highlighted
    Accessible.onPressAction: {
        if (root.tappable)
            root.tapped()
    }

    StyledText {
        id: label

        anchors.centerIn: parent
        text: root.text
        textStyle: Theme.text.text13SemiBold
        color: root.highlighted ? root.highlightTextColor : Theme.foreground.primary
    }

    CustomInkWell {
        anchors.fill: parent
        hasAction: root.tappable
        onTapped: root.tapped()
    }
}
