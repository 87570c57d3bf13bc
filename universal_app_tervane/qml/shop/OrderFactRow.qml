import QtQuick
import Tervane.Controls

// One fact of an order card: the grey label on the left, the bold value (or a view) on the right.
Item {
    id: root

    property string label
    property string value
    property Component valueView: null

    implicitHeight: Math.max(labelText.implicitHeight, valueLoader.implicitHeight, valueText.implicitHeight)

    StyledText {
        id: labelText

        objectName: "orderFactLabel"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textStyle: Theme.text.text13Regular
        color: Theme.foreground.secondary
    }

    StyledText {
        id: valueText

        objectName: "orderFactValue"
        visible: root.valueView === null
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.value
        textStyle: Theme.text.text13Bold
        Accessible.name: root.label + ": " + root.value
    }

    Loader {
        id: valueLoader

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        active: root.valueView !== null
        sourceComponent: root.valueView
    }
}
