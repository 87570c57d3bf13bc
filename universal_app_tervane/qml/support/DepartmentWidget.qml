import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// The department of the new ticket: its label and a box styled like a field with the chosen
// department's title; a tap asks for the department sheet.
Column {
    id: root

    required property TicketsStore store

    signal openSheet()

    objectName: "departmentWidget"

    CreateTicketLabel {
        width: parent.width
        text: L10n.tr2("Отдел", "Department")
    }

    CustomInkWell {
        objectName: "departmentBox"
        width: parent.width
        height: 44
        onTapped: root.openSheet()
        Accessible.role: Accessible.ComboBox
        Accessible.name: L10n.tr2("Отдел", "Department") + ": " + title.text
        Accessible.onPressAction: root.openSheet()

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius.r8
            color: Theme.input.fill
            border.width: 1
            border.color: Theme.input.border
        }

        StyledText {
            id: title

            objectName: "departmentTitle"
            anchors.left: parent.left
            anchors.right: dots.left
            anchors.leftMargin: Theme.spacing.s20
            anchors.rightMargin: Theme.spacing.s12
            anchors.verticalCenter: parent.verticalCenter
            text: SupportFormat.departmentTitle(root.store.selectedDepartment, L10n.language)
            textStyle: Theme.text.text14Regular
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        SvgIcon {
            id: dots

            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.s16
            anchors.verticalCenter: parent.verticalCenter
            path: "assets/icons/dotsVertical.svg"
            size: 18
            color: Theme.icon.secondary
        }
    }
}
