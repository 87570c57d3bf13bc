import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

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
            root.searchHandler(text, root)
    }

    function chooseSuggestion(item: var): void {
        field.inputItem.focus = false
        chosen.addUnique(item, root.maxCount)
        root._query = ""
        root.hidePopup()
    }

    function removeChip(item: var): void {
        if (!root.confirmRemove) {
            chosen.removeAll(item)
            return
        }
        root.confirmRemove(item, allowed => {
            if (allowed === true)
                chosen.removeAll(item)
        })
    }

    function confirm(): void {
        if (root.applyHandler)
            root.applyHandler(chosen.items)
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
        spacing: 14

        StyledText {
            objectName: "searchSheetTitle"
            text: root.title
            textStyle: Theme.text.text15Bold
        }

        Flickable {
            width: parent.width
            height: Math.min(chips.implicitHeight,
                             Math.max(0, root.maxHeight * 0.55 - (popup.visible ? popup.height : 0)))
            contentHeight: chips.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Flow {
                id: chips

                width: parent.width
                spacing: 8

                Repeater {
                    model: chosen.items

                    BadgeChipWidget {
                        required property var modelData

                        objectName: "searchSheetChip"
                        text: root.itemLabel(modelData)
                        removable: true
                        backgroundColor: root.chipColor ? root.chipColor(modelData) : "#FF333842"
                        textColor: root.chipTextColor ? root.chipTextColor(modelData) : "#FFFFFFFF"
                        iconColor: "#FFFFFFFF"
                        onRemoved: root.removeChip(modelData)
                    }
                }
            }
        }

        Rectangle {
            id: popup

            objectName: "searchSuggestions"
            width: parent.width
            height: Math.min(suggestions.implicitHeight + 2, 140)
            visible: root._popupOpen && root._options.length > 0
            radius: 8
            color: "#FF1E2127"
            border.color: "#FF333842"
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
                            required property var modelData

                            objectName: "searchSuggestion"
                            width: suggestions.width
                            height: suggestionText.implicitHeight + 16
                            onTapped: root.chooseSuggestion(modelData)
                            Accessible.role: Accessible.Button
                            Accessible.name: suggestionText.text
                            Accessible.onPressAction: root.chooseSuggestion(modelData)

                            StyledText {
                                id: suggestionText

                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.itemLabel(modelData)
                                textStyle: Theme.text.text13SemiBold
                            }
                        }
                    }
                }
            }
        }

        DefaultTextField {
            id: field

            objectName: "searchSheetField"
            width: parent.width
            maxLines: 1
            enabled: chosen.count < root.maxCount
            accessibleName: root.title
            text: root._query
            onEdited: text => {
                root._query = text
                root.search(text)
            }
            onInputFocusedChanged: {
                if (field.inputFocused && root._options.length > 0)
                    root.showPopup()
            }
        }

        Column {
            width: parent.width
            spacing: 4

            StyledText {
                objectName: "searchSheetLimit"
                width: parent.width
                visible: root.limitText !== ""
                wrapMode: Text.Wrap
                text: root.limitText
                textStyle: Theme.text.text13SemiBold
                color: "#FFCBCBCB"
            }
            StyledText {
                objectName: "searchSheetWarning"
                width: parent.width
                visible: root.warningText !== ""
                wrapMode: Text.Wrap
                text: root.warningText
                textStyle: Theme.text.text13SemiBold
                color: "#FFE23A3A"
            }
        }

        DefaultTextButtonWidget {
            objectName: "searchSheetApply"
            width: parent.width
            type: ButtonType.quaternary
            text: root.applyText !== "" ? root.applyText : L10n.tr2("Применить", "Apply")
            onTapped: root.confirm()
        }
    }
}
