import QtQuick
import Tervane.Controls

// One entry of a navigation bar: a 60 by 60 tap target with its icon over its label, yellow when
// selected and white otherwise.
CustomInkWell {
    id: root

    required property int entryIndex
    required property bool selected

    readonly property var entry: NavigationEntries.entries[root.entryIndex]
    readonly property string label: NavigationEntries.label(root.entryIndex)
    readonly property color tint: root.selected ? Theme.navigation.active : Theme.navigation.inactive

    objectName: "navEntry_" + root.entry.name
    width: 60
    height: 60
    radius: Theme.radius.r12
    Accessible.role: Accessible.PageTab
    Accessible.name: root.label
    Accessible.selected: root.selected
    Accessible.onPressAction: root.tapped()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing.s5

        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            path: root.selected ? root.entry.selectedIcon : root.entry.icon
            size: 20
            color: root.tint
        }

        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            textStyle: Theme.text.tight11Regular
            color: root.tint
            font.letterSpacing: 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
        }
    }
}
