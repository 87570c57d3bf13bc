import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls

// An icon button of the log sheet's header, with its tooltip.
Item {
    id: root

    property string tooltip
    property string icon

    signal tapped()

    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    Accessible.onPressAction: root.tapped()

    SvgIcon {
        anchors.centerIn: parent
        path: root.icon
        size: 18
        color: Theme.icon.secondary
    }

    CustomInkWell {
        id: tap

        objectName: "headerButtonTap"
        anchors.fill: parent
        onTapped: root.tapped()
    }

    ToolTip.text: root.tooltip
    ToolTip.visible: tap.containsMouse
    ToolTip.delay: 500
}
