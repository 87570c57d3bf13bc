import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The country picker of the product being ordered: the directory's countries under their
// initials, one of them marked. "Confirm" stores the marked country for the product and closes;
// going back changes nothing. Countries that could not be loaded are said so, with a retry, and
// asked for again when the picker opens.
Item {
    id: root

    required property SubscriptionsStore store
    property DirectoryStore directoryStore: null
    property var countries: root.directoryStore ? root.directoryStore.countriesList : null
    property NavigationService navigation: null
    readonly property bool isLoadFailed: !!root.directoryStore && root.directoryStore.isCountriesLoadFailed

    // Taken once, when the picker opens: it does not follow later changes of the product.
    property var group: ShopFormat.placeholderGroup()
    property string markedCode: ""

    // The directory's countries as plain entries, in its order.
    readonly property var entries: {
        const list = root.countries
        const result = []
        if (!list || countryList.revision < 0)
            return result
        for (let i = 0; i < list.count; ++i) {
            const entry = list.get(i)
            result.push({ code: entry.code, nameEn: entry.nameEn, flagUrl: entry.flagUrl })
        }
        return result
    }
    readonly property var rows: ShopFormat.countryRows(root.entries)
    readonly property bool isPhone: FormFactor.isPhone

    function confirm(): void {
        if (root.markedCode === "")
            return
        root.store.changeCountry(root.markedCode)
        if (root.navigation)
            root.navigation.pop()
    }

    objectName: "countriesScreen"
    Component.onCompleted: {
        if (root.directoryStore)
            root.directoryStore.retryCountries()
        if (root.store && root.store.hasCurrentGroup) {
            // Billing's records come from a library that gives qmllint no type data.
            root.group = root.store.currentGroup // qmllint disable type
            root.markedCode = root.store.currentCountry
        }
    }

    CountryLookup {
        id: countryList

        countries: root.countries
    }

    Component {
        id: appBar

        CustomAppBar {
            objectName: "countriesAppBar"
            leadingIcon: "assets/icons/arrowleft.svg"
            leadingText: L10n.tr2("Заказ", "Order")
            title: L10n.tr2("Выбор страны", "Select country")
            horizontalPadding: root.isPhone ? 18 : Theme.spacing.s8
            onLeadingTapped: {
                if (root.navigation)
                    root.navigation.pop()
            }
        }
    }

    // The phone page's bar, or the desktop frame with the bar in it.
    Loader {
        id: header

        width: parent.width
        sourceComponent: root.isPhone ? appBar : desktopHeader
    }

    Component {
        id: desktopHeader

        Column {
            SubscriptionDetailsWidget {
                width: parent.width
                height: implicitHeight
                title: ShopFormat.typeDisplayName(root.group.type)
                bottomRadius: 0
                tabHeight: 30
                margin: [0, 19, 0, 0]
                padding: [0, 11, 0, 11]

                Loader {
                    width: parent.width
                    sourceComponent: appBar
                }
            }
            Divider {
                width: parent.width
                color: Theme.background.black
            }
        }
    }

    ListView {
        id: list

        objectName: "countriesList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: confirmArea.top
        visible: !root.isLoadFailed
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.rows.length
        ScrollBar.vertical: CustomScrollBar {
            objectName: "countriesScrollBar"
            shown: !root.isPhone
        }

        delegate: Item {
            id: row

            required property int index
            readonly property var entry: root.rows[row.index]
            readonly property var country: row.entry && row.entry.country >= 0 ? root.entries[row.entry.country] : null
            readonly property bool isLast: row.index === root.rows.length - 1
            readonly property real lineHeight: row.index === 0 ? 0 : row.entry.letter !== "" ? 2 : 1

            objectName: "countryRow_" + row.index
            width: ListView.view.width
            height: row.country ? line.height + countryRow.implicitHeight : 0

            GlassPanel {
                anchors.fill: parent
                visible: !root.isPhone
                topRadius: 0
                bottomRadius: row.isLast ? 14 : 0
            }

            Rectangle {
                id: line

                objectName: "countryTopLine"
                width: parent.width
                height: row.lineHeight
                color: root.isPhone ? Theme.background.raised : Theme.background.black
            }

            Loader {
                id: countryRow

                y: line.height
                width: parent.width
                active: row.country !== null
                sourceComponent: CountryWidget {
                    country: row.country
                    indexLetter: row.entry.letter
                    isSelected: row.country.code === root.markedCode
                    onTapped: root.markedCode = row.country.code
                }
            }
        }
    }

    LoadErrorState {
        objectName: "countriesLoadError"
        anchors.top: header.bottom
        anchors.topMargin: Theme.spacing.s10
        x: 16
        width: parent.width - 32
        visible: root.isLoadFailed
        title: L10n.tr2("Не удалось загрузить список стран", "Could not load the countries")
        isBusy: root.directoryStore !== null && root.directoryStore.isLoadingCountries
        onRetryTapped: root.directoryStore.retryCountries()
    }

    Item {
        id: confirmArea

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: (root.isPhone ? 0 : 10) + confirmButton.height + 16

        DefaultTextButtonWidget {
            id: confirmButton

            objectName: "confirmCountryButton"
            x: 16
            y: root.isPhone ? 0 : 10
            width: parent.width - 32
            text: L10n.tr2("Подтвердить", "Confirm")
            type: ButtonType.primary
            onTapped: root.confirm()
        }
    }
}
