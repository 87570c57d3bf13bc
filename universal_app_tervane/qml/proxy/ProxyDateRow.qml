import QtQuick
import Tervane.Controls
import Tervane.Proxy

// A label at the left and a value at the right, in the date box of the proxy details.
Item {
    id: root

    property string label
    property string value
    property color labelColor: Theme.foreground.secondary
    property color valueColor: Theme.foreground.primary

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    StyledText {
        id: labelText

        objectName: "dateRowLabel"
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.text.text15Medium
        color: root.labelColor
        text: root.label
    }
    StyledText {
        id: valueText

        objectName: "dateRowValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.text.text14Bold
        color: root.valueColor
        text: root.value
        Accessible.name: root.label
    }
}
