import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The card every proxy row is drawn on: the row's content, then at the right end either the menu
// button and a radio mark (rows that can be chosen) or the amber checkmark of a marked row. The
// whole card takes the tap. Phones draw a flat card, the desktop a frosted one.
Item {
    id: root

    default property alias content: slot.data
    property bool marked: false
    property bool showsSelector: false
    property bool showsMenu: false
    // The phone card's corner radius; square corners when 0.
    property real cornerRadius: 0
    property bool isPhoneCard: false
    property string accessibleName: ""
    // False for rows that cannot be chosen: no hand cursor, taps do nothing.
    property bool tappable: true

    signal tapped()
    signal menuTapped()

    objectName: "proxyListCard"
    implicitWidth: 336
    implicitHeight: Math.max(slot.childrenRect.height, trailing.implicitHeight) + 28

    Rectangle {
        objectName: "proxyListPhoneCard"
        anchors.fill: parent
        visible: root.isPhoneCard
        radius: root.cornerRadius
        color: Theme.background.card
    }

    GlassPanel {
        anchors.fill: parent
        visible: !root.isPhoneCard
        topRadius: 8
        bottomRadius: 8
    }

    CustomInkWell {
        objectName: "proxyListCardTap"
        anchors.fill: parent
        radius: root.cornerRadius
        // Inside the card: the list clips what lies beyond its rows.
        focusRingInset: 0
        hasAction: root.tappable
        onTapped: root.tapped()
        // The row's one stop of the keyboard walk, and what a screen reader reads of it: its name,
        // and whether it is the chosen one (the radio mark is only drawn).
        Accessible.role: root.showsSelector ? Accessible.RadioButton
                                            : (root.tappable ? Accessible.Button : Accessible.Pane)
        Accessible.name: root.accessibleName
        Accessible.checkable: root.showsSelector || root.marked
        Accessible.checked: root.marked
        Accessible.onPressAction: root.tapped()
    }

    Item {
        id: slot

        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.s30
        anchors.right: trailing.visible ? trailing.left : parent.right
        anchors.rightMargin: trailing.visible ? Theme.spacing.s14 : Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        height: slot.childrenRect.height
    }

    // Built only for rows that show it: a row that can neither be chosen nor marked has none.
    Loader {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s20
        anchors.verticalCenter: parent.verticalCenter
        active: root.showsSelector || root.marked
        visible: trailing.active
        sourceComponent: trailingRow
    }

    Component {
        id: trailingRow

        Row {
            spacing: Theme.spacing.s14

            CustomInkWell {
                objectName: "proxyRowMenu"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showsSelector && root.showsMenu
                width: 18
                height: 18
                onTapped: root.menuTapped()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr2("Действия", "Actions")
                Accessible.onPressAction: root.menuTapped()

                SvgIcon {
                    path: "assets/icons/dotsVertical.svg"
                    size: 18
                    color: Theme.icon.secondary
                }
            }

            RadioButtonWidget {
                objectName: "proxyRowRadio"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showsSelector
                selected: root.marked
                // The card under it takes the tap and carries its name and state.
                interactive: false
            }

            SvgIcon {
                objectName: "proxyRowCheckmark"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.showsSelector && root.marked
                path: "assets/icons/checkmark.svg"
                size: 18
                color: Theme.icon.accent
            }
        }
    }
}
