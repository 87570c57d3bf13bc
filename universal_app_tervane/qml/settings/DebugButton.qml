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
        color: root.isActive ? Qt.rgba(1, 0.596, 0, 0.9) : Qt.rgba(0, 0, 0, 0.75)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.24)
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
