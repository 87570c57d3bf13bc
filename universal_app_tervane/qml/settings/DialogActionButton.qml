import QtQuick
import Tervane.Controls

// A text button of the developer dialog's action row; white, at 40 % opacity while disabled.
Item {
    id: root

    property string text
    property bool enabledAction: true

    signal tapped()

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 40
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.onPressAction: if (root.enabledAction) root.tapped()

    StyledText {
        id: label

        objectName: "dialogActionLabel"
        anchors.centerIn: parent
        text: root.text
        textStyle: Theme.text.text14Bold
        color: root.enabledAction ? Theme.foreground.primary : Theme.glass.disabledText
    }

    CustomInkWell {
        objectName: "dialogActionTap"
        anchors.fill: parent
        radius: Theme.radius.r8
        hasAction: root.enabledAction
        onTapped: root.tapped()
    }
}
