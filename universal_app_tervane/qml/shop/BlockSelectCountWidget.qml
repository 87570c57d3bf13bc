import QtQuick
import Tervane.Controls
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The period row: its title and unit, and a chip per value; a tap reports the chip's value.
BlockCellWidget {
    id: root

    property var values: []
    property int selected: 0
    property string unit

    signal select(int value)

    objectName: "blockSelectCount"
    value: root.unit
    bottomView: Component {
        Item {
            implicitHeight: 24

            Row {
                id: chips

                spacing: Theme.spacing.s5

                Repeater {
                    model: root.values

                    ChoiceChip {
                        required property var modelData

                        objectName: "periodChip_" + modelData
                        value: modelData
                        isSelected: modelData === root.selected
                        onTapped: root.select(modelData)
                    }
                }
            }
        }
    }
}
