import QtQuick
import Tervane.Shell

// The sheets open in the side panel: each covers the panel's column from 52 pixels below its top,
// filled with its barrier colour; a tap there closes it; the sheet sits at the bottom centre.
Item {
    id: root

    required property OverlayModel model

    objectName: "panelSheets"
    visible: root.model.count > 0

    Repeater {
        model: root.model

        Item {
            id: sheet

            required property int overlayId
            required property var contentComponent
            required property string contentUrl
            required property var contentProperties
            required property color barrierColor

            anchors.fill: parent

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
