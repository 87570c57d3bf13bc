pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls

// The months from firstDate's to lastDate's in a vertical list, built as they scroll into view.
// It opens once on initialMonth; later changes of the range redraw the marks but do not scroll.
ListView {
    id: root

    required property var firstDate
    required property var lastDate
    property var initialMonth: new Date()
    property var rangeStart: null
    property var rangeEnd: null
    property string localeName: "en"
    property string weekdayLocaleName: root.localeName

    signal dateTapped(var date)

    objectName: "verticalRangeCalendar"
    clip: true
    spacing: Theme.spacing.s14
    boundsBehavior: Flickable.StopAtBounds
    model: RangeCalendar.monthCount(root.firstDate, root.lastDate)
    Component.onCompleted: root.positionViewAtIndex(RangeCalendar.monthIndex(root.firstDate, root.lastDate,
                                                                              root.initialMonth),
                                                     ListView.Beginning)

    delegate: MonthWheelItem {
        required property int index

        width: ListView.view.width
        firstDate: root.firstDate
        monthIndex: index
        rangeStart: root.rangeStart
        rangeEnd: root.rangeEnd
        localeName: root.localeName
        weekdayLocaleName: root.weekdayLocaleName
        onDateTapped: date => root.dateTapped(date)
    }
}
