import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// A sheet for choosing values out of a large set the server searches: chips of the chosen
// values, a search field whose suggestions pop up above it, the limit note and a confirm button.
// Every edit of the field runs a search at once; when it ends the popup shows the suggestions
// the owner then offers, or closes when there are none.
BaseBottomSheet {
    id: root

    property var selectedItems: []
    // Function (list), called on confirm.
    property var applyHandler: null
    property var itemLabel: item => String(item)
    // The current suggestions; the popup follows this list.
    property var options: []
    // Function (query, sheet): loads the suggestions, then calls sheet.searchFinished().
    property var searchHandler: null
    property int maxCount: 100
    property string title
    property string limitText
    property string applyText
    property string warningText
    // Function (item, answer): calls answer(true) to let the chip go.
    property var confirmRemove: null
    // Functions (item) => colour.
    property var chipColor: null
    property var chipTextColor: null
    // Function (a, b) => bool; absent: value equality.
    property var isSameItem: null
    property QtObject navigation: null

    // For an owner that keeps the chosen list itself (the chip editor of a proxy's details):
    // Function (item), called for a suggestion instead of adding it to the working list.
    property var chooseHandler: null
    // The chips in place of the working list's, and the height they may take before scrolling.
    property Component chipArea: null
    property real chipAreaMaxHeight: Math.max(0, root.maxHeight * 0.55 - (popup.visible ? popup.height : 0))
    property bool isFull: chosen.count >= root.maxCount
    // A change the owner sent is on its way: no new choice and no confirm until it has landed.
    property bool isBusy: false
    // True: the popup opens with the field's focus and with every edit, and shows the
    // suggestions whenever there are any, without waiting for a search to end.
    property bool followsSuggestions: false
    // 0: a suggestion row is as tall as its text and padding.
    property real suggestionHeight: 0
    // The objectNames of the parts, for the tests of an owner that keeps names of its own.
    property var partNames: ({
        "title": "searchSheetTitle", "chip": "searchSheetChip", "suggestions": "searchSuggestions",
        "suggestion": "searchSuggestion", "field": "searchSheetField", "limit": "searchSheetLimit",
        "warning": "searchSheetWarning", "apply": "searchSheetApply"
    })

    readonly property bool popupOpen: root._popupOpen
    property bool _popupOpen: false
    property string _query: ""
    readonly property var _options: root.options || []

    function searchFinished(): void {
        if (root._options.length === 0)
            root.hidePopup()
        else
            root.showPopup()
    }

    function showPopup(): void {
        root._popupOpen = true
    }

    function hidePopup(): void {
        root._popupOpen = false
    }

    function search(text: string): void {
        if (root.searchHandler)
            // A function handed in as a property: QML 6.4 has no function-typed property.
            root.searchHandler(text, root) // qmllint disable type
    }

    function chooseSuggestion(item: var): void {
        field.inputItem.focus = false
        if (root.chooseHandler)
            // A function handed in as a property: QML 6.4 has no function-typed property.
            root.chooseHandler(item) // qmllint disable type
        else
            chosen.addUnique(item, root.maxCount)
        root._query = ""
        root.hidePopup()
    }

    function removeChip(item: var): void {
        if (!root.confirmRemove) {
            chosen.removeAll(item)
            return
        }
        // A function handed in as a property: QML 6.4 has no function-typed property.
        root.confirmRemove(item, allowed => { // qmllint disable type
            if (allowed === true)
                chosen.removeAll(item)
        })
    }

    function confirm(): void {
        if (root.applyHandler)
            // A function handed in as a property: QML 6.4 has no function-typed property.
            root.applyHandler(chosen.items) // qmllint disable type
        if (root.navigation)
            root.navigation.pop()
    }

    objectName: "filterWithSearchWidget"
    // Escape closes the suggestions first; the sheet closes on the next one.
    Keys.onEscapePressed: (event) => {
        event.accepted = root._popupOpen
        root.hidePopup()
    }
    maxHeight: root.Window.height > 0 ? root.Window.height : 10000

    FilterChoices {
        id: chosen

        sameItem: root.isSameItem === null ? undefined : root.isSameItem
    }
    Component.onCompleted: chosen.reset(root.selectedItems || [])

    TapHandler {
        // A tap outside the field drops its focus and closes the popup; the tap still reaches
        // whatever lies beneath.
        onTapped: (point) => {
            const inPopup = popup.visible && popup.contains(popup.mapFromItem(root, point.position))
            if (!inPopup)
                root.hidePopup()
            const inField = field.contains(field.mapFromItem(root, point.position))
            if (!inField)
                field.inputItem.focus = false
        }
    }

    Column {
        width: parent.width
        spacing: Theme.spacing.s14

        StyledText {
            objectName: root.partNames.title
            text: root.title
            textStyle: Theme.text.text15Bold
        }

        Flickable {
            width: parent.width
            height: Math.min(chips.implicitHeight, root.chipAreaMaxHeight)
            contentHeight: chips.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Loader {
                id: chips

                width: parent.width
                sourceComponent: root.chipArea !== null ? root.chipArea : chosenChips
            }
        }

        Component {
            id: chosenChips

            Flow {
                spacing: Theme.spacing.s8

                Repeater {
                    model: chosen.items

                    BadgeChipWidget {
                        required property var modelData

                        objectName: root.partNames.chip
                        // A function handed in as a property: QML 6.4 has no function-typed property.
                        text: root.itemLabel(modelData) // qmllint disable type
                        removable: true
                        // A function handed in as a property: QML 6.4 has no function-typed property.
                        backgroundColor: root.chipColor ? root.chipColor(modelData) : Theme.background.raised // qmllint disable type
                        // A function handed in as a property: QML 6.4 has no function-typed property.
                        textColor: root.chipTextColor ? root.chipTextColor(modelData) : Theme.foreground.primary // qmllint disable type
                        iconColor: Theme.icon.primary
                        onRemoved: root.removeChip(modelData)
                    }
                }
            }
        }

        Rectangle {
            id: popup

            objectName: root.partNames.suggestions
            width: parent.width
            height: Math.min(suggestions.implicitHeight + 2, 140)
            visible: root._popupOpen && root._options.length > 0
            radius: Theme.radius.r8
            color: Theme.background.card
            border.color: Theme.input.border
            clip: true

            Flickable {
                id: suggestionList

                anchors.fill: parent
                anchors.margins: 1
                contentHeight: suggestions.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: CustomScrollBar {}

                Column {
                    id: suggestions

                    width: parent.width

                    Repeater {
                        model: root._popupOpen ? root._options : []

                        CustomInkWell {
                            id: suggestion

                            required property var modelData

                            objectName: root.partNames.suggestion
                            width: suggestions.width
                            height: root.suggestionHeight > 0 ? root.suggestionHeight : suggestionText.implicitHeight + 16
                            onTapped: root.chooseSuggestion(suggestion.modelData)
                            Accessible.role: Accessible.Button
                            Accessible.name: suggestionText.text
                            Accessible.onPressAction: root.chooseSuggestion(suggestion.modelData)

                            StyledText {
                                id: suggestionText

                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                // A function handed in as a property: QML 6.4 has no function-typed property.
                                text: root.itemLabel(suggestion.modelData) // qmllint disable type
                                textStyle: Theme.text.text13SemiBold
                            }
                        }
                    }
                }
            }
        }

        DefaultTextField {
            id: field

            objectName: root.partNames.field
            width: parent.width
            maxLines: 1
            enabled: !root.isFull && !root.isBusy
            accessibleName: root.title
            text: root._query
            onEdited: text => {
                root._query = text
                root.search(text)
                if (root.followsSuggestions)
                    root.showPopup()
            }
            onInputFocusedChanged: {
                if (field.inputFocused && (root.followsSuggestions || root._options.length > 0))
                    root.showPopup()
            }
        }

        Column {
            width: parent.width
            spacing: Theme.spacing.s4

            StyledText {
                objectName: root.partNames.limit
                width: parent.width
                visible: root.limitText !== ""
                wrapMode: Text.Wrap
                text: root.limitText
                textStyle: Theme.text.text13SemiBold
                color: Theme.foreground.secondary
            }
            StyledText {
                objectName: root.partNames.warning
                width: parent.width
                visible: root.warningText !== ""
                wrapMode: Text.Wrap
                text: root.warningText
                textStyle: Theme.text.text13SemiBold
                color: Theme.foreground.alert
            }
        }

        DefaultTextButtonWidget {
            objectName: root.partNames.apply
            width: parent.width
            type: ButtonType.quaternary
            text: root.applyText !== "" ? root.applyText : L10n.tr2("Применить", "Apply")
            isLoading: root.isBusy
            onTapped: root.confirm()
        }
    }
}
