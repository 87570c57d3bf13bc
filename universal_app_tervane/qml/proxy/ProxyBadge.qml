import QtQuick
import Tervane.Controls

// A small label on a coloured plate: the type or protocol pill and the days-left badge.
Rectangle {
    id: root

    property alias text: label.text
    property alias textColor: label.color
    property real horizontalPadding: Theme.spacing.s8
    property real verticalPadding: 3
    property int fontWeight: 700

    implicitWidth: label.implicitWidth + 2 * root.horizontalPadding
    implicitHeight: label.implicitHeight + 2 * root.verticalPadding

    StyledText {
        id: label

        objectName: "badgeText"
        anchors.centerIn: parent
        textStyle: Theme.text.tight11Bold
        font.weight: root.fontWeight
        lineHeight: Theme.text.tight11Bold.size
    }
}
