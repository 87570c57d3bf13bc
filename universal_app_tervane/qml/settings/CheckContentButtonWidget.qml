import QtQuick
import Tervane.Controls
import Tervane.Shell

// A check tile of the hub (speed test or proxy check): its title and icon on one row, white
// while selected and amber otherwise; a glass panel on the desktop, a dark card on phones.
CustomInkWell {
    id: root

    required property SettingsStore store
    required property int block
    property bool selected: false
    property string location: ""

    readonly property color tint: root.selected ? Theme.background.white : Theme.foreground.amber

    objectName: "checkTile_" + root.block
    implicitHeight: row.implicitHeight + 32
    radius: Theme.radius.r14
    onTapped: root.store.openSelectedBlocks(root.location, root.block)
    Accessible.role: Accessible.Button
    Accessible.name: titleText.text
    Accessible.onPressAction: root.store.openSelectedBlocks(root.location, root.block)

    GlassPanel {
        anchors.fill: parent
        visible: FormFactor.isDesktop
    }

    Rectangle {
        anchors.fill: parent
        visible: FormFactor.isPhone
        radius: Theme.radius.r14
        color: Theme.background.card
    }

    Row {
        id: row

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 28
        spacing: Theme.spacing.s8

        StyledText {
            id: titleText

            objectName: "checkTileTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - icon.width - row.spacing
            text: root.store.blockTitle(root.block, L10n.language)
            textStyle: Theme.text.text14Bold
            color: root.tint
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        SvgIcon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            path: root.store.blockIcon(root.block)
            size: 28
            color: root.tint
        }
    }
}
