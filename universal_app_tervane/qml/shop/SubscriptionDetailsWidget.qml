import QtQuick
import Tervane.Controls
import Tervane.Shell

// The frame of the buying cards and pages: the content on a glass panel (desktop) or a dark
// panel (phones) with a yellow title tab centred on its top edge. Top corners are rounded by 14.
Item {
    id: root

    property string title
    property real bottomRadius: 14
    property real tabHeight: 22
    // Outer and inner insets: [left, top, right, bottom].
    property var margin: [0, 11, 0, 0]
    property var padding: [0, 21, 0, 0]
    default property alias content: slot.data

    readonly property real contentHeight: slot.childrenRect.height

    objectName: "subscriptionDetails"
    implicitHeight: root.margin[1] + root.padding[1] + root.contentHeight + root.padding[3] + root.margin[3]

    Item {
        id: panel

        x: root.margin[0]
        y: root.margin[1]
        width: root.width - root.margin[0] - root.margin[2]
        height: root.height - root.margin[1] - root.margin[3]

        GlassPanel {
            anchors.fill: parent
            visible: FormFactor.isDesktop
            topRadius: 14
            bottomRadius: root.bottomRadius
        }

        // The phone panel; the end with the smaller radius is squared by a cover.
        Rectangle {
            anchors.fill: parent
            visible: FormFactor.isPhone
            radius: Theme.radius.r14
            color: Theme.background.card

            Rectangle {
                visible: root.bottomRadius < 14
                anchors.bottom: parent.bottom
                width: parent.width
                height: 14
                color: parent.color
            }
        }

        Item {
            id: slot

            x: root.padding[0]
            y: root.padding[1]
            width: parent.width - root.padding[0] - root.padding[2]
            height: parent.height - root.padding[1] - root.padding[3]
        }
    }

    // The tab's soft yellow glow: the tab's shape in the yellow at 40 %, 10 lower, blurred by 40.
    SoftShadow {
        objectName: "subscriptionTitleGlow"
        visible: titleTab.visible
        x: titleTab.x - spread
        y: titleTab.y + 10 - spread
        width: titleTab.width + 2 * spread
        height: titleTab.height + 2 * spread
        color: Theme.background.accentGlow
        radius: titleTab.radius
        blurRadius: 40
    }

    Rectangle {
        id: titleTab

        objectName: "subscriptionTitleTab"
        anchors.horizontalCenter: panel.horizontalCenter
        y: root.margin[1] - root.tabHeight / 2
        visible: root.title !== ""
        width: tabText.implicitWidth + 28
        height: root.tabHeight
        radius: Theme.radius.r8
        color: Theme.background.accent

        StyledText {
            id: tabText

            objectName: "subscriptionTitleText"
            anchors.centerIn: parent
            text: root.title
            textStyle: Theme.text.text12SemiBold
            color: Theme.foreground.inverse
            Accessible.role: Accessible.Heading
        }
    }
}
