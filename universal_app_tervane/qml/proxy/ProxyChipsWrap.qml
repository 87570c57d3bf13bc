pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Proxy

// Chips wrapped across lines, 5 apart and 10 between lines. Each chip is { value, foreground,
// background }.
Flow {
    id: root

    property var chips: []
    property bool removable: false

    signal removeTapped(int index)

    spacing: Theme.spacing.s5
    // Flow has one spacing; the extra lines' gap is added by each chip's bottom padding.
    Repeater {
        model: root.chips

        Item {
            id: chipCell

            required property var modelData
            required property int index

            implicitWidth: chip.implicitWidth
            implicitHeight: chip.implicitHeight + 5

            BadgeChipWidget {
                id: chip

                objectName: "proxyChip"
                text: chipCell.modelData.value
                textColor: chipCell.modelData.foreground
                backgroundColor: chipCell.modelData.background
                removable: root.removable
                onRemoved: root.removeTapped(chipCell.index)
            }
        }
    }
}
