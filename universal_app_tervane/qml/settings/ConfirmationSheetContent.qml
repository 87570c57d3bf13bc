import QtQuick
import Tervane.Controls
import Tervane.Shell

// A bottom sheet with a question, "Yes" and under it "No".
BaseBottomSheet {
    id: root

    property string question
    property int yesType: ButtonType.quaternary
    property bool isLoading: false

    signal yes()
    signal no()

    Column {
        width: parent.width
        spacing: Theme.spacing.s12

        StyledText {
            objectName: "sheetQuestion"
            width: parent.width
            topPadding: Theme.spacing.s8
            bottomPadding: Theme.spacing.s12
            text: root.question
            textStyle: Theme.text.text16Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        DefaultTextButtonWidget {
            objectName: "sheetYes"
            width: parent.width
            text: L10n.tr2("Да", "Yes")
            type: root.yesType
            isLoading: root.isLoading
            onTapped: root.yes()
        }

        DefaultTextButtonWidget {
            objectName: "sheetNo"
            width: parent.width
            text: L10n.tr2("Нет", "No")
            type: ButtonType.primary
            onTapped: root.no()
        }
    }
}
