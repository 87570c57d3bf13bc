import QtQuick
import Tervane.Controls

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// One section of a filter page: the title with an optional link, and chips for the first few
// options; a chip tap reports the option at once. Without an action of its own the link opens
// the multi-select sheet over every option. The section keeps no choice: the owner gives
// selectedItems and decides what a tap or the sheet's result changes.
Column {
    id: root

    property var items: []
    property string title
    property string limitText
    property var selectedItems: []
    property var itemLabel: item => String(item)
    property string actionText
    // True when the owner handles actionTapped; otherwise the link opens the multi-select sheet.
    property bool hasAction: false
    property bool isMultiSelect: false
    // undefined: the sheet has no exclude toggle.
    property var isExcluded: undefined
    // False: the sheet's exclude toggle is shown but inert.
    property bool excludeTappable: true
    property int visibleCount: 3
    // 0: no limit.
    property int maxCount: 0
    property bool isCountryList: false
    property string leadingChipText
    // Opens the sheet: NavigationService or anything with showBottomSheet and pop.
    property QtObject navigation: null

    // A chip tap.
    signal itemTapped(var item)
    // The sheet's confirm.
    signal applied(var items)
    // The sheet's exclude toggle, reported at once.
    signal excludeTapped()
    signal actionTapped()

    function openSheet(): void {
        if (root.hasAction) {
            root.actionTapped()
            return
        }
        if (root.navigation === null)
            return
        // The controls sit below the shell, whose module knows the navigation service's type.
        root.navigation.showBottomSheet(multiSelect, { // qmllint disable type
            "items": root.items,
            "initialSelected": root.selectedItems,
            "title": root.title,
            "itemLabel": root.itemLabel,
            "isMultiSelect": root.isMultiSelect,
            "isExcluded": root.isExcluded,
            "excludeHandler": root.excludeTappable ? () => root.excludeTapped() : null,
            "applyHandler": items => root.applied(items),
            "limitText": root.limitText,
            "maxCount": root.maxCount,
            "isCountryList": root.isCountryList,
            "navigation": root.navigation
        })
    }

    objectName: "itemFilterWidget"
    spacing: Theme.spacing.s12

    Component {
        id: multiSelect

        MultiSelectSheet {}
    }

    FilterChoices {
        id: chosen
    }
    onSelectedItemsChanged: chosen.reset(root.selectedItems || [])
    Component.onCompleted: chosen.reset(root.selectedItems || [])

    Item {
        width: parent.width
        implicitHeight: Math.max(titleText.implicitHeight, link.implicitHeight)

        StyledText {
            id: titleText

            objectName: "filterSectionTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: Theme.text.text18Bold
        }
        CustomInkWell {
            id: link

            objectName: "filterSectionLink"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.actionText !== ""
            onTapped: root.openSheet()
            Accessible.role: Accessible.Link
            Accessible.name: root.actionText
            Accessible.onPressAction: root.openSheet()

            StyledText {
                text: root.actionText
                textStyle: Theme.text.text14MediumTight
                color: Theme.background.accent
            }
        }
    }

    Flow {
        width: parent.width
        spacing: Theme.spacing.s8

        FilterChip {
            objectName: "filterLeadingChip"
            visible: root.leadingChipText !== ""
            text: root.leadingChipText
            highlighted: true
            tappable: false
        }
        Repeater {
            model: (root.items || []).slice(0, Math.max(0, root.visibleCount))

            FilterChip {
                required property var modelData

                objectName: "filterChip"
                // A function handed in as a property: QML 6.4 has no function-typed property.
                text: root.itemLabel(modelData) // qmllint disable type
                highlighted: chosen.items.length >= 0 && chosen.contains(modelData)
                onTapped: root.itemTapped(modelData)
            }
        }
    }
}
