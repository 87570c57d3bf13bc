pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls

// A sheet for typed values: a field whose text the owner's validator turns into a value or a
// message, chips of the values entered (repeats allowed), "Add" and "Apply".
BaseBottomSheet {
    id: root

    property var selectedItems: []
    // Function (text) => { value } or { error }.
    property var validator: null
    // Function (list), called on confirm.
    property var applyHandler: null
    property var itemLabel: item => String(item)
    property int maxCount: 10
    property string title
    property string limitText
    property QtObject navigation: null

    readonly property string errorText: root._errorText
    readonly property bool isFull: entered.count >= root.maxCount
    property string _errorText: ""
    property string _text: ""

    function add(): void {
        if (root.isFull || root._text === "" || !root.validator)
            return
        // A function handed in as a property: QML 6.4 has no function-typed property.
        const result = root.validator(root._text) // qmllint disable type
        if (result.error !== undefined) {
            root._errorText = result.error
        } else {
            root._errorText = ""
            entered.append(result.value)
        }
        root._text = ""
    }

    function confirm(): void {
        if (root.applyHandler)
            // A function handed in as a property: QML 6.4 has no function-typed property.
            root.applyHandler(entered.items) // qmllint disable type
        if (root.navigation)
            root.navigation.pop()
    }

    objectName: "filterWithEnterWidget"
    maxHeight: root.Window.height > 0 ? root.Window.height : 10000

    FilterChoices {
        id: entered
    }
    Component.onCompleted: entered.reset(root.selectedItems || [])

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
            objectName: "enterSheetTitle"
            text: root.title
            textStyle: Theme.text.text15Bold
        }

        Flickable {
            width: parent.width
            height: Math.min(chips.implicitHeight, root.maxHeight * 0.55)
            contentHeight: chips.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Flow {
                id: chips

                width: parent.width
                spacing: Theme.spacing.s8

                Repeater {
                    model: entered.items

                    BadgeChipWidget {
                        required property var modelData

                        objectName: "enterSheetChip"
                        // A function handed in as a property: QML 6.4 has no function-typed property.
                        text: root.itemLabel(modelData) // qmllint disable type
                        removable: true
                        backgroundColor: Theme.background.raised
                        textColor: Theme.foreground.primary
                        iconColor: Theme.icon.primary
                        onRemoved: entered.removeAll(modelData)
                    }
                }
            }
        }

        DefaultTextField {
            id: field

            objectName: "enterSheetField"
            width: parent.width
            maxLines: 1
            text: root._text
            errorText: root._errorText
            accessibleName: root.title
            onEdited: text => root._text = text
            onSubmitted: root.add()
        }

        StyledText {
            objectName: "enterSheetLimit"
            width: parent.width
            visible: root.limitText !== ""
            wrapMode: Text.Wrap
            text: root.limitText
            textStyle: Theme.text.text13SemiBold
            color: Theme.foreground.secondary
        }

        DefaultTextButtonWidget {
            objectName: "enterSheetAdd"
            width: parent.width
            type: root.isFull ? ButtonType.disable : ButtonType.primary
            text: L10n.tr2("Добавить", "Add")
            onTapped: root.add()
        }

        DefaultTextButtonWidget {
            objectName: "enterSheetApply"
            width: parent.width
            type: ButtonType.quaternary
            text: L10n.tr2("Применить", "Apply")
            onTapped: root.confirm()
        }
    }
}
