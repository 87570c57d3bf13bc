import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// One row of the hub: the block's title in grey and its arrow or icon at the end. On the desktop
// the selected block's row is amber and takes no taps, and the list's ends are rounded; phone
// rows are square.
CustomInkWell {
    id: root

    required property SettingsStore store
    required property int block
    property bool isFirst: false
    property bool isLast: false
    property string location: ""

    readonly property bool isSelected: FormFactor.isDesktop && root.store.selectedBlock === root.block
    readonly property color tint: root.isSelected ? Theme.background.accent : Theme.foreground.secondary

    objectName: "settingsBlock_" + root.block
    implicitHeight: Math.max(titleText.implicitHeight, 16) + 36
    hasAction: !root.isSelected
    onTapped: root.store.openSelectedBlocks(root.location, root.block)
    Accessible.role: Accessible.Button
    Accessible.name: titleText.text
    Accessible.onPressAction: {
        if (root.hasAction)
            root.store.openSelectedBlocks(root.location, root.block)
    }

    SettingsCard {
        anchors.fill: parent
        roundTop: FormFactor.isDesktop && root.isFirst
        roundBottom: FormFactor.isDesktop && root.isLast
        color: FormFactor.isDesktop ? Theme.glass.fill : Theme.background.card
    }

    StyledText {
        id: titleText

        objectName: "settingsBlockTitle"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 40 - icon.width - 12
        text: root.store.blockTitle(root.block, L10n.language)
        textStyle: Theme.text.text15Medium
        color: root.tint
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    SvgIcon {
        id: icon

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        path: FormFactor.isDesktop ? root.store.blockDesktopIcon(root.block) : root.store.blockIcon(root.block)
        size: 16
        color: root.isSelected ? Theme.icon.accent : Theme.icon.primary
    }
}
