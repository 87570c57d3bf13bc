pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// The hub's list: one row per block of the store's list, the first and last flagged, with 1 px
// dividers between rows (transparent on the desktop, black on phones). It does not scroll itself.
Column {
    id: root

    required property SettingsStore store
    property string location: ""
    property color dividerColor: "transparent"

    readonly property int lastIndex: root.store.visibleVerticalBlocks.length - 1

    Repeater {
        model: root.store.visibleVerticalBlocks

        Column {
            id: blockCell

            required property var modelData
            required property int index

            width: root.width

            SettingsBlockRow {
                width: parent.width
                store: root.store
                block: blockCell.modelData
                location: root.location
                isFirst: blockCell.index === 0
                isLast: blockCell.index === root.lastIndex
            }

            Rectangle {
                width: parent.width
                height: blockCell.index === root.lastIndex ? 0 : 1
                color: root.dividerColor
            }
        }
    }
}
