import QtQuick
import Tervane.Controls
import Tervane.Proxy

// One row of a proxy's facts: the label at the left and the value at the right. A copyable row
// is one tap target that reports the value; a secret row masks it until its eye is tapped.
Rectangle {
    id: root

    property string label
    property string value
    property bool copyable: false
    property bool secret: false
    property bool revealed: false
    property Component valueView: null

    signal copyTapped(string value)

    readonly property string shownValue: root.secret && !root.revealed ? ProxyDetailsFormat.maskedText(root.value)
                                                                       : root.value

    implicitHeight: 20 + Math.max(labelText.implicitHeight, valueRow.implicitHeight) + 20
    color: Theme.background.card

    CustomInkWell {
        anchors.fill: parent
        hasAction: root.copyable
        onTapped: root.copyTapped(root.value)
        Accessible.role: root.copyable ? Accessible.Button : Accessible.NoRole
        Accessible.name: root.copyable ? L10n.tr2("Скопировать: ", "Copy: ") + root.label : ""
        Accessible.onPressAction: {
            if (root.copyable)
                root.copyTapped(root.value)
        }
    }

    StyledText {
        id: labelText

        x: 20
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.text.text15Medium
        color: Theme.foreground.secondary
        text: root.label
    }

    Row {
        id: valueRow

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.s12

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: root.valueView !== null
            visible: active
            sourceComponent: root.valueView
        }
        StyledText {
            objectName: "infoRowValue"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.valueView === null
            textStyle: Theme.text.text14Bold
            text: root.shownValue
            Accessible.name: root.label
        }
        CustomInkWell {
            objectName: "infoRowReveal"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.secret
            onTapped: root.revealed = !root.revealed
            Accessible.name: root.revealed ? L10n.tr2("Скрыть пароль", "Hide password")
                                           : L10n.tr2("Показать пароль", "Show password")

            SvgIcon {
                path: root.revealed ? "assets/icons/eye2.svg" : "assets/icons/eye_off2.svg"
                size: 18
                color: Theme.icon.secondary
            }
        }
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.copyable
            path: "assets/icons/copy.svg"
            size: 16
            color: "white"
        }
    }
}
