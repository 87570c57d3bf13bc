import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// The feedback form's subject: its label and a 52-high box with the chosen subject's title; a tap
// asks for the subject sheet.
Column {
    id: root

    required property DirectoryStore directoryStore

    signal openSheet()

    objectName: "feedbackSubjectWidget"

    StyledText {
        width: parent.width
        text: L10n.tr2("Тема", "Subject")
        textStyle: Theme.text.tight16SemiBold
        bottomPadding: Theme.spacing.s8
    }

    CustomInkWell {
        objectName: "feedbackSubjectBox"
        width: parent.width
        height: 52
        onTapped: root.openSheet()
        Accessible.role: Accessible.ComboBox
        Accessible.name: L10n.tr2("Тема", "Subject") + ": " + title.text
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

            objectName: "feedbackSubjectTitle"
            anchors.left: parent.left
            anchors.right: dots.left
            anchors.leftMargin: Theme.spacing.s20
            anchors.rightMargin: Theme.spacing.s12
            anchors.verticalCenter: parent.verticalCenter
            text: SupportFormat.feedbackTitle(root.directoryStore.selectedFeedbackDepartment, L10n.language)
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
