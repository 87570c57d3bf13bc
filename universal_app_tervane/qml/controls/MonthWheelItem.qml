pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls

// One month of the range calendar: its title, the weekday header and the day grid with the
// range's band and its two ends marked. Only the month's own days take taps.
Column {
    id: root

    // The calendar's first month and this month's index after it.
    required property var firstDate
    required property int monthIndex
    property var rangeStart: null
    property var rangeEnd: null
    property string localeName: "en"
    property string weekdayLocaleName: root.localeName

    signal dateTapped(var date)

    readonly property var cells: RangeCalendar.cells(root.firstDate, root.monthIndex, root.rangeStart, root.rangeEnd)
    readonly property real cellWidth: root.width / 7

    objectName: "monthWheelItem"
    spacing: Theme.spacing.s10

    StyledText {
        objectName: "monthTitle"
        text: RangeCalendar.monthTitle(root.firstDate, root.monthIndex, root.localeName)
        textStyle: Theme.text.text16SemiBold
    }

    Rectangle {
        width: parent.width
        height: card.implicitHeight + 16
        radius: Theme.radius.r14
        color: Theme.calendar.monthCard

        Column {
            id: card

            y: 8
            width: parent.width

            Row {
                Repeater {
                    model: RangeCalendar.weekdayLabels(root.weekdayLocaleName)

                    Item {
                        required property string modelData

                        width: root.cellWidth
                        height: 30

                        StyledText {
                            anchors.centerIn: parent
                            text: parent.modelData
                            textStyle: Theme.text.text13Bold
                        }
                    }
                }
            }

            Grid {
                columns: 7

                Repeater {
                    model: root.cells

                    Item {
                        id: cell

                        required property var modelData

                        objectName: "calendarDay"
                        width: root.cellWidth
                        height: 40

                        readonly property bool marked: cell.modelData.isStart || cell.modelData.isEnd
                        readonly property bool inMonth: cell.modelData.inMonth

                        // The band: rounded where it does not continue into a neighbour.
                        Rectangle {
                            objectName: "calendarBand"
                            anchors.fill: parent
                            anchors.topMargin: Theme.spacing.s2
                            anchors.bottomMargin: Theme.spacing.s2
                            visible: cell.modelData.inRange
                            radius: Theme.radius.r8
                            color: Theme.calendar.rangeFill

                            Rectangle {
                                anchors.left: parent.left
                                width: parent.width / 2
                                height: parent.height
                                visible: cell.modelData.bandLeft
                                color: parent.color
                            }
                            Rectangle {
                                anchors.right: parent.right
                                width: parent.width / 2
                                height: parent.height
                                visible: cell.modelData.bandRight
                                color: parent.color
                            }
                        }
                        Rectangle {
                            objectName: "calendarEnd"
                            anchors.fill: parent
                            anchors.topMargin: Theme.spacing.s2
                            anchors.bottomMargin: Theme.spacing.s2
                            visible: cell.marked
                            radius: Theme.radius.r8
                            color: Theme.calendar.rangeEnd
                        }
                        StyledText {
                            objectName: "calendarDayText"
                            anchors.centerIn: parent
                            text: cell.modelData.day
                            textStyle: Theme.text.text14Bold
                            color: cell.modelData.inRange || cell.marked ? Theme.calendar.colorOnRangeEnd
                                   : !cell.inMonth ? Theme.calendar.dimmedDay
                                   : cell.modelData.isWeekend ? Theme.calendar.weekendDay
                                   : Theme.foreground.primary
                        }
                        CustomInkWell {
                            anchors.fill: parent
                            hasAction: cell.inMonth
                            enabled: cell.inMonth
                            onTapped: root.dateTapped(cell.modelData.date)
                            Accessible.role: Accessible.Button
                            Accessible.name: String(cell.modelData.day)
                            Accessible.onPressAction: {
                                if (cell.inMonth)
                                    root.dateTapped(cell.modelData.date)
                            }
                        }
                    }
                }
            }
        }
    }
}
