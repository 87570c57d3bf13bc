pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls

// The sheet of a filter section's link: every option as chips (or countries as an alphabetical
// list), an optional exclude toggle and "Apply". It works on its own copy of the choice; only
// Apply hands it out, while the exclude toggle reports at once.
BaseBottomSheet {
    id: root

    property var items: []
    property var initialSelected: []
    property string title
    property var itemLabel: item => String(item)
    property bool isMultiSelect: false
    // undefined: no exclude toggle.
    property var isExcluded: undefined
    // Function (); null: the toggle is inert.
    property var excludeHandler: null
    // Function (list), called on Apply.
    property var applyHandler: null
    property string limitText
    // 0: no limit.
    property int maxCount: 0
    property bool isCountryList: false
    property QtObject navigation: null

    readonly property bool hasExcludeToggle: root.isExcluded !== undefined && root.isExcluded !== null
    property bool _isExcluded: !!root.isExcluded

    function tapItem(item: var): void {
        if (!root.isMultiSelect)
            selection.chooseOne(item)
        else
            selection.toggle(item, root.maxCount)
    }

    function tapExclude(): void {
        if (!root.excludeHandler)
            return
        // A function handed in as a property: QML 6.4 has no function-typed property.
        root.excludeHandler() // qmllint disable type
        root._isExcluded = !root._isExcluded
    }

    function confirm(): void {
        if (root.applyHandler)
            // A function handed in as a property: QML 6.4 has no function-typed property.
            root.applyHandler(selection.items) // qmllint disable type
        if (root.navigation)
            root.navigation.pop()
    }

    objectName: "multiSelectSheet"
    maxHeight: root.Window.height > 0 ? root.Window.height : 10000

    FilterChoices {
        id: selection
    }
    Component.onCompleted: {
        selection.reset(root.initialSelected || [])
        root._isExcluded = !!root.isExcluded
    }

    Column {
        width: parent.width
        spacing: Theme.spacing.s16

        Flickable {
            width: parent.width
            height: Math.min(scrolled.implicitHeight, Math.max(120, root.maxHeight * 0.9 - 160))
            contentHeight: scrolled.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: scrolled

                width: parent.width
                spacing: Theme.spacing.s16

                Item {
                    width: parent.width
                    implicitHeight: Math.max(sheetTitle.implicitHeight, exclude.implicitHeight)

                    StyledText {
                        id: sheetTitle

                        objectName: "multiSelectTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.title
                        textStyle: Theme.text.text15Bold
                    }
                    CustomInkWell {
                        id: exclude

                        objectName: "excludeToggle"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.hasExcludeToggle
                        hasAction: root.excludeHandler !== null
                        onTapped: root.tapExclude()
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: L10n.tr2("Исключить", "Exclude")
                        Accessible.checkable: true
                        Accessible.checked: root._isExcluded
                        Accessible.onPressAction: root.tapExclude()

                        Row {
                            spacing: Theme.spacing.s6

                            SvgIcon {
                                objectName: "excludeIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                path: root._isExcluded ? "assets/icons/excludeOn.svg" : "assets/icons/excludeOff.svg"
                                size: 20
                            }
                            StyledText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: L10n.tr2("Исключить", "Exclude")
                                textStyle: Theme.text.text14MediumTight
                            }
                        }
                    }
                }

                Flow {
                    width: parent.width
                    spacing: Theme.spacing.s8
                    visible: !root.isCountryList

                    Repeater {
                        model: root.isCountryList ? [] : root.items

                        FilterChip {
                            required property var modelData

                            objectName: "multiSelectChip"
                            // A function handed in as a property: QML 6.4 has no function-typed property.
                            text: root.itemLabel(modelData) // qmllint disable type
                            highlighted: selection.items.length >= 0 && selection.contains(modelData)
                            highlightColor: Theme.background.alert
                            onTapped: root.tapItem(modelData)
                        }
                    }
                }

                Column {
                    width: parent.width
                    visible: root.isCountryList

                    Repeater {
                        model: root.isCountryList ? selection.countryRows(root.items) : []

                        Column {
                            id: countryRow

                            required property var modelData
                            required property int index

                            width: parent.width

                            Divider {
                                width: parent.width
                                visible: countryRow.index > 0
                            }
                            CountryWidget {
                                objectName: "multiSelectCountry"
                                width: parent.width
                                country: countryRow.modelData.country
                                indexLetter: countryRow.modelData.letter
                                isSelected: selection.items.length >= 0 && selection.contains(countryRow.modelData.country)
                                onTapped: root.tapItem(countryRow.modelData.country)
                            }
                        }
                    }
                }
            }
        }

        StyledText {
            objectName: "multiSelectLimit"
            width: parent.width
            visible: root.limitText !== ""
            wrapMode: Text.Wrap
            text: root.limitText
            textStyle: Theme.text.text13SemiBold
            color: Theme.foreground.secondary
        }

        DefaultTextButtonWidget {
            objectName: "multiSelectApply"
            width: parent.width
            type: ButtonType.quaternary
            text: L10n.tr2("Применить", "Apply")
            onTapped: root.confirm()
        }
    }
}
