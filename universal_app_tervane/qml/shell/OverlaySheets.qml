pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Shell

// The sheets open in the side panel: each covers the panel's column from 52 pixels below its top,
// filled with its barrier colour; a tap there or Escape closes it; the sheet sits at the bottom
// centre. The newest sheet has the keyboard and gives it back to its opener when it goes.
Item {
    id: root

    required property OverlayModel model

    objectName: "panelSheets"
    visible: root.model.count > 0

    FocusHistory {
        id: openers

        window: root.Window.window
    }

    Repeater {
        model: root.model

        OverlayFocusScope {
            id: sheet

            required property int index
            required property int overlayId
            required property var contentComponent
            required property string contentUrl
            required property var contentProperties
            required property color barrierColor

            anchors.fill: parent
            focusHistory: openers
            enabled: sheet.index === root.model.count - 1
            onEscapePressed: root.model.dismiss(sheet.overlayId)

            Rectangle {
                objectName: "panelSheetBarrier"
                anchors.fill: parent
                anchors.topMargin: 52
                color: sheet.barrierColor

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.model.dismiss(sheet.overlayId)
                }
            }

            OverlayContent {
                objectName: "panelSheetContent"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: parent.width
                height: implicitHeight
                contentComponent: sheet.contentComponent
                contentUrl: sheet.contentUrl
                contentProperties: sheet.contentProperties
            }
        }
    }
}
