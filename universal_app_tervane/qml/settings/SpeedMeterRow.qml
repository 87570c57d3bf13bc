import QtQuick
import Tervane.Controls

// One measured value of a speed result: its name and value, then a bar coloured by its grade.
Item {
    id: root

    property string title
    property string value
    property real fraction: 0
    // "good", "normal" or "bad".
    property string grade: "good"

    readonly property var _colors: root.grade === "good" ? [Theme.progress.goodStart, Theme.progress.goodEnd]
                                 : root.grade === "normal" ? [Theme.progress.normalStart, Theme.progress.normalEnd]
                                 : [Theme.progress.badStart, Theme.progress.badEnd]
    readonly property color _glow: root.grade === "good" ? Theme.progress.goodGlow
                                 : root.grade === "normal" ? Theme.progress.normalGlow : Theme.progress.badGlow

    implicitHeight: column.implicitHeight + 28
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.title + " " + root.value

    Column {
        id: column

        x: 20
        y: 14
        width: parent.width - 40
        spacing: Theme.spacing.s10

        Item {
            width: parent.width
            height: valueText.implicitHeight

            StyledText {
                text: root.title
                textStyle: Theme.text.text14Regular
                color: Theme.foreground.secondary
            }
            StyledText {
                id: valueText

                objectName: "speedMeterValue"
                anchors.right: parent.right
                text: root.value
                textStyle: Theme.text.text14Bold
                color: Theme.foreground.primary
            }
        }

        CustomLinearProgressIndicator {
            objectName: "speedMeterBar"
            width: parent.width
            value: root.fraction
            colors: root._colors
            glowColor: root._glow
            trackColor: Theme.background.page
        }
    }
}
