import QtQuick

// A card saying how things stand: a title, a text and, when there is an action, a strip with
// its label under a black line. A tap anywhere on the strip runs the action.
Rectangle {
    id: root

    property string title
    property int titleAlign: Text.AlignHCenter
    property string text
    property int textAlign: Text.AlignHCenter
    property string buttonText: ""
    property color buttonTextColor: Theme.foreground.primary
    // False when the owner gave no action: no line and no strip.
    property bool hasButtonAction: true
    property real padding: Theme.spacing.s20
    property real horizontalButtonPadding: Theme.spacing.s20
    property real verticalButtonPadding: Theme.spacing.s14
    // Transparent means no card background.
    property color backgroundColor: "transparent"
    property real gap: 6

    readonly property bool showsAction: root.buttonText !== "" && root.hasButtonAction

    signal buttonTapped()

    implicitWidth: Math.max(titleText.implicitWidth, bodyText.implicitWidth, actionText.implicitWidth) + 2 * root.padding
    implicitHeight: column.implicitHeight
    radius: Theme.radius.r14
    color: root.backgroundColor

    Column {
        id: column

        width: parent.width

        Column {
            width: parent.width
            padding: root.padding
            spacing: 0

            StyledText {
                id: titleText

                objectName: "informationTitle"
                width: parent.width - 2 * root.padding
                visible: root.title !== ""
                text: root.title
                textStyle: Theme.text.text17Bold
                horizontalAlignment: root.titleAlign
                wrapMode: Text.Wrap
            }

            Item {
                width: 1
                height: root.gap
                visible: root.title !== "" && root.text !== ""
            }

            StyledText {
                id: bodyText

                objectName: "informationText"
                width: parent.width - 2 * root.padding
                visible: root.text !== ""
                text: root.text
                textStyle: Theme.text.text11Regular
                horizontalAlignment: root.textAlign
                wrapMode: Text.Wrap
            }
        }

        Divider {
            objectName: "informationDivider"
            width: parent.width
            visible: root.showsAction
            color: Theme.background.black
        }

        CustomInkWell {
            objectName: "informationAction"
            width: parent.width
            height: actionText.implicitHeight + 2 * root.verticalButtonPadding
            visible: root.showsAction
            onTapped: root.buttonTapped()
            Accessible.role: Accessible.Button
            Accessible.name: root.buttonText
            Accessible.onPressAction: root.buttonTapped()

            StyledText {
                id: actionText

                objectName: "informationActionText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * root.horizontalButtonPadding)
                text: root.buttonText
                textStyle: Theme.text.text13SemiBold
                color: root.buttonTextColor
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
