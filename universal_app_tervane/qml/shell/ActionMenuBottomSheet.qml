import QtQuick
import Tervane.Controls

// A sheet of action groups with a cancel button last. The sheet does not close itself: callers
// close it in their callbacks.
BaseBottomSheet {
    id: root

    // Each group is a list of { text, onTap, textStyle }; empty groups are left out.
    property var firstGroup: []
    property var secondGroup: []
    property var thirdGroup: []
    property string cancelText: ""
    property bool hideHandle: false
    property Component header: null

    signal cancelled()

    objectName: "actionMenuBottomSheet"
    showHandle: !root.hideHandle

    Column {
        width: parent.width
        topPadding: root.hideHandle ? Theme.spacing.s20 : Theme.spacing.s10
        spacing: Theme.spacing.s14

        Loader {
            width: parent.width
            active: root.header !== null
            visible: active
            sourceComponent: root.header
        }

        Repeater {
            model: [root.firstGroup, root.secondGroup, root.thirdGroup]

            ContainerButtonsWidget {
                required property var modelData

                width: parent ? parent.width : 0
                visible: modelData.length > 0
                items: modelData
            }
        }

        DefaultTextButtonWidget {
            objectName: "actionMenuCancel"
            width: parent.width
            type: ButtonType.quaternary
            text: root.cancelText !== "" ? root.cancelText : L10n.tr2("Отменить", "Cancel")
            onTapped: root.cancelled()
        }
    }
}
