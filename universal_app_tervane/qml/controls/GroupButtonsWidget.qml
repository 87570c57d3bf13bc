pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls

// A segmented choice. Tapping an item reports its index; the owner moves the selection.
// `selectedIndex` -1 highlights nothing.
Rectangle {
    id: root

    property var labels: []
    property int selectedIndex: -1
    property real itemRadius: 50
    property real horizontalItemPadding: Theme.spacing.s14
    property real verticalItemPadding: 4.5
    property real padding: 3

    signal activated(int index)

    implicitWidth: row.implicitWidth + 2 * root.padding + 2
    implicitHeight: row.implicitHeight + 2 * root.padding + 2
    radius: Theme.radius.r40
    color: Theme.background.page
    border.width: 1
    border.color: Theme.input.segmentBorder
    Accessible.role: Accessible.PageTabList

    Row {
        id: row

        anchors.centerIn: parent

        Repeater {
            model: root.labels

            Item {
                id: segment

                required property string modelData
                required property int index
                readonly property bool selected: segment.index === root.selectedIndex

                implicitWidth: segmentText.implicitWidth + 2 * root.horizontalItemPadding
                implicitHeight: segmentText.implicitHeight + 2 * root.verticalItemPadding

                // The phone's shadow under the selected item.
                RoundedShadow {
                    anchors.fill: parent
                    anchors.margins: -20
                    visible: segment.selected && FormFactor.isPhone
                    inset: 20
                    radius: height / 2 - 20
                    blur: 20
                    color: Theme.effect.segmentShadow
                    casterColor: Theme.effect.shadowCaster
                }

                Rectangle {
                    anchors.fill: parent
                    radius: Math.min(root.itemRadius, height / 2)
                    color: segment.selected ? Theme.effect.selectedSegment : "transparent"
                }

                StyledText {
                    id: segmentText

                    anchors.centerIn: parent
                    text: segment.modelData
                    textStyle: Theme.text.text12SemiBold
                    lineHeight: Theme.text.text12SemiBold.size * 1.25
                    color: segment.selected ? Theme.foreground.primary : Theme.foreground.secondary
                }

                CustomInkWell {
                    objectName: "groupButton" + segment.index
                    anchors.fill: parent
                    onTapped: root.activated(segment.index)
                    Accessible.role: Accessible.PageTab
                    Accessible.name: segment.modelData
                    Accessible.checked: segment.selected
                    Accessible.onPressAction: root.activated(segment.index)
                }
            }
        }
    }
}
