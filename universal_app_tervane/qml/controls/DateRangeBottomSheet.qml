import QtQuick
import Tervane.Controls

// A sheet for a range of whole days: typed as "dd.MM.yyyy — dd.MM.yyyy" or tapped in the calendar.
// Apply takes only a complete range and hands it to the owner; dismissing hands nothing.
BaseBottomSheet {
    id: root

    required property var firstDate
    required property var lastDate
    property var initialMonth: new Date()
    property var initialStart: null
    property var initialEnd: null
    property string title
    property string localeName: "en"
    // Function (start, end), called on Apply.
    property var applyHandler: null
    property QtObject navigation: null

    readonly property DateRangeDraft rangeDraft: draft

    function confirm(): void {
        if (!draft.canApply)
            return
        if (root.applyHandler)
            // A function handed in as a property: QML 6.4 has no function-typed property.
            root.applyHandler(draft.rangeStart, draft.rangeEnd) // qmllint disable type
        if (root.navigation)
            root.navigation.pop()
    }

    objectName: "dateRangeBottomSheet"
    maxHeight: root.Window.height > 0 ? root.Window.height : 800

    DateRangeDraft {
        id: draft

        firstDate: root.firstDate
        lastDate: root.lastDate
    }
    Component.onCompleted: draft.begin(root.initialStart, root.initialEnd)

    TapHandler {
        // A tap outside the field drops its focus.
        onTapped: (point) => {
            if (!field.contains(field.mapFromItem(root, point.position)))
                field.inputItem.focus = false
        }
    }

    Column {
        width: parent.width
        spacing: Theme.spacing.s14

        StyledText {
            objectName: "dateRangeTitle"
            text: root.title
            textStyle: Theme.text.text18Bold
        }

        DefaultTextField {
            id: field

            objectName: "dateRangeField"
            width: parent.width
            maxLines: 1
            keyboardType: "number"
            hintText: "dd.MM.yyyy — dd.MM.yyyy"
            text: draft.fieldText
            onEdited: text => draft.textEdited(text)
        }

        VerticalRangeCalendar {
            objectName: "dateRangeCalendar"
            width: parent.width
            height: root.maxHeight * 0.58
            firstDate: root.firstDate
            lastDate: root.lastDate
            initialMonth: root.initialStart !== null && root.initialStart !== undefined ? root.initialStart
                                                                                          : root.initialMonth
            rangeStart: draft.rangeStart
            rangeEnd: draft.rangeEnd
            localeName: root.localeName
            weekdayLocaleName: L10n.language
            onDateTapped: date => draft.tapDate(date)
        }

        DefaultTextButtonWidget {
            objectName: "dateRangeApply"
            width: parent.width
            type: ButtonType.quaternary
            hasAction: draft.canApply
            text: L10n.tr2("Применить", "Apply")
            onTapped: root.confirm()
        }
    }
}
