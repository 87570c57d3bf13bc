pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Settings

// The four tag colours as 20 × 20 dots, 4 apart; the chosen one is ringed in white.
Row {
    id: root

    // A TagsColor value, or null when none is chosen.
    property var selected: null

    signal chosen(int color)

    spacing: Theme.spacing.s4

    Repeater {
        model: SettingsScreensFormat.tagColorDots()

        CustomInkWell {
            id: dot

            required property var modelData

            readonly property bool isSelected: root.selected !== null && root.selected !== undefined
                                               && root.selected === dot.modelData.value

            objectName: "tagColorDot_" + dot.modelData.name
            width: 20
            height: 20
            radius: Theme.radius.r10
            onTapped: root.chosen(dot.modelData.value)
            Accessible.role: Accessible.RadioButton
            Accessible.name: dot.modelData.name
            Accessible.checked: dot.isSelected
            Accessible.onPressAction: root.chosen(dot.modelData.value)

            Rectangle {
                anchors.fill: parent
                radius: Theme.radius.r10
                color: dot.modelData.color
                border.width: dot.isSelected ? 2.5 : 0
                border.color: Theme.background.white
            }
        }
    }
}
