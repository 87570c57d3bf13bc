import QtQuick
import Tervane.Controls

// The minus or plus of the quantity stepper, white while it can be used, grey when not.
CustomInkWell {
    id: root

    // "remove" or "add".
    property string icon: "add"
    property bool isEnabled: true

    readonly property color iconColor: root.isEnabled ? Theme.icon.primary : Theme.icon.muted

    implicitWidth: 40
    implicitHeight: 30
    hasAction: root.isEnabled
    Accessible.role: Accessible.Button
    Accessible.name: root.icon === "add" ? L10n.tr2("Больше", "More") : L10n.tr2("Меньше", "Less")
    Accessible.onPressAction: {
        if (root.isEnabled)
            root.tapped()
    }

    // The two strokes of the sign, drawn so that every renderer shows them.
    Item {
        objectName: "stepIcon"
        anchors.centerIn: parent
        width: 16
        height: 16

        Rectangle {
            anchors.centerIn: parent
            width: 12
            height: 2
            color: root.iconColor
        }
        Rectangle {
            anchors.centerIn: parent
            visible: root.icon === "add"
            width: 2
            height: 12
            color: root.iconColor
        }
    }
}
