import QtQuick
import Tervane.Controls

// A one-message dialog: a title, a description and, when there is one, an action row.
Rectangle {
    id: root

    property string title
    property string description
    property string actionText: ""
    // False when the owner gave no action: no action row.
    property bool hasAction: false

    signal action()

    objectName: "baseAlertDialog"
    implicitWidth: Math.min(info.implicitWidth, 320)
    implicitHeight: info.implicitHeight
    radius: Theme.radius.r14
    color: Theme.background.card

    InformationStateWidget {
        id: info

        width: parent.width
        title: root.title
        text: root.description
        buttonText: root.actionText
        hasButtonAction: root.hasAction
        padding: Theme.spacing.s20
        horizontalButtonPadding: Theme.spacing.s20
        verticalButtonPadding: Theme.spacing.s14
        onButtonTapped: root.action()
    }
}
