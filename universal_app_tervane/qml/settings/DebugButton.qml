import QtQuick
import Tervane.Controls

// A round developer button: a white icon in a thin translucent ring, orange when active.
Item {
    id: root

    property string icon
    property bool isActive: false
    property string accessibleName

    signal tapped()

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.onPressAction: root.tapped()

    Rectangle {
        objectName: "debugButtonFill"
        anchors.fill: parent
        radius: width / 2
        color: root.isActive ? Theme.debug.activeButton : Theme.debug.inactiveButton
        border.width: 1
        border.color: Theme.debug.buttonBorder
    }

    SvgIcon {
        anchors.centerIn: parent
        path: root.icon
        size: 22
        color: Theme.icon.primary
    }

    CustomInkWell {
        objectName: "debugButtonTap"
        anchors.fill: parent
        onTapped: root.tapped()
    }
}
