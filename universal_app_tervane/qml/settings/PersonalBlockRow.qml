import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// One row of the cabinet: its title (red for "Delete account", amber while selected, grey
// otherwise) and, for rows that open a page, an arrow. Every row takes taps, the selected too.
CustomInkWell {
    id: root

    required property SettingsStore store
    required property int row
    property bool isFirst: false
    property bool isLast: false

    readonly property bool isSelected: root.store.selectedPersonalBlock !== null
                                       && root.store.selectedPersonalBlock !== undefined
                                       && root.store.selectedPersonalBlock === root.row
    readonly property color titleColor: root.row === Bloks.PersonalDesktopSettings.deleteAccount ? Theme.background.alert
                                        : root.isSelected ? Theme.background.accent : Theme.foreground.secondary

    objectName: "personalBlock_" + root.row
    implicitHeight: Math.max(titleText.implicitHeight, 16) + 36
    Accessible.role: Accessible.Button
    Accessible.name: titleText.text
    Accessible.onPressAction: root.tapped()

    SettingsCard {
        anchors.fill: parent
        roundTop: root.isFirst
        roundBottom: root.isLast
        color: Theme.glass.fill
    }

    StyledText {
        id: titleText

        objectName: "personalBlockTitle"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 40 - (arrow.visible ? arrow.width + 12 : 0)
        text: root.store.personalBlockTitle(root.row, L10n.language)
        textStyle: Theme.text.text15Medium
        color: root.titleColor
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    SvgIcon {
        id: arrow

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        visible: root.store.personalBlockHasArrow(root.row)
        path: "assets/icons/arrowRigthDesktop.svg"
        size: 16
        color: root.isSelected ? Theme.icon.accent : Theme.icon.primary
    }
}
