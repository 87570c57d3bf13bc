import QtQuick
import Tervane.Controls

// A number chip of the period and quantity rows, fully rounded; the chosen one is highlighted.
CustomInkWell {
    id: root

    property int value
    property bool isSelected: false
    property real minimumWidth: 0

    implicitWidth: Math.max(root.minimumWidth, label.implicitWidth + 28)
    implicitHeight: 24
    radius: Theme.radius.r12
    Accessible.role: Accessible.Button
    Accessible.name: String(root.value)
    Accessible.checkable: true
    Accessible.checked: root.isSelected
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: FormFactor.isDesktop ? (root.isSelected ? Theme.glass.selected : Theme.background.controlDim)
                                    : (root.isSelected ? Theme.background.control : Theme.background.card)
    }

    StyledText {
        id: label

        anchors.centerIn: parent
        text: String(root.value)
        textStyle: Theme.text.text13SemiBold
    }
}
