import QtQuick
import Tervane.Controls

// One row of the checkout form: the title on the left, the value (or a view in its place) on the
// right, and an optional view below. A row with a tap action takes taps anywhere on it.
Item {
    id: root

    property string title
    property string value
    property Component bottomView: null
    property Component trailing: null
    property TextStyle valueStyle: Theme.text.text14Medium
    property bool hasTap: false
    // Space above and below the row.
    property real verticalPadding: 12.5

    signal tapped()

    implicitHeight: column.implicitHeight

    CustomInkWell {
        objectName: "blockCellTap"
        anchors.fill: parent
        visible: root.hasTap
        hasAction: root.hasTap
        onTapped: root.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        Accessible.onPressAction: root.tapped()
    }

    Column {
        id: column

        width: parent.width

        Item {
            width: parent.width
            implicitHeight: Math.max(titleText.implicitHeight, valueText.implicitHeight, trailingLoader.implicitHeight)
                            + 2 * root.verticalPadding

            StyledText {
                id: titleText

                objectName: "blockCellTitle"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textStyle: Theme.text.text14Medium
                color: Theme.foreground.secondary
            }

            StyledText {
                id: valueText

                objectName: "blockCellValue"
                visible: root.trailing === null
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.value
                textStyle: root.valueStyle
                Accessible.name: root.title + ": " + root.value
            }

            Loader {
                id: trailingLoader

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                active: root.trailing !== null
                sourceComponent: root.trailing
            }
        }

        Loader {
            width: parent.width
            active: root.bottomView !== null
            visible: active
            sourceComponent: root.bottomView
        }
    }
}
