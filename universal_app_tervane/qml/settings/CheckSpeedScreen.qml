import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell
import Tervane.Settings

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The speed test's choice of proxies: the user's purchased proxies, ticked when selected (the
// same selection as the proxy list's bulk actions), and "Check selected (N)", which measures them
// and opens the results. Phones: an app bar with the filter, a floating button that is always
// there, and closing the page clears the selection. Desktop: no app bar, a filter row, and the
// button only while something is selected.
Item {
    id: root

    required property ProxyStore proxyStore
    required property SettingsStore settingsStore
    // DirectoryStore.countriesList for the rows' flags, when there is one.
    property var countries: null
    // The page's own location, for the results and the filter nested under it.
    property string location: Paths.checkSpeed

    readonly property var selected: root.proxyStore.selectedProxyList
    readonly property int selectedCount: root.selected.length
    readonly property bool isChecking: root.settingsStore.isLoadingCheckSpeed
    property bool _awaitingCheck: false

    signal backTapped()
    signal filterTapped()

    objectName: "checkSpeedScreen"

    function isSelected(proxy: var): bool {
        for (let i = 0; i < root.selected.length; ++i) {
            if (root.selected[i].idText === proxy.idText)
                return true
        }
        return false
    }

    function check(): void {
        if (root.selectedCount === 0 || root.isChecking)
            return
        root._awaitingCheck = true
        root.settingsStore.checkSpeed(root.selected)
    }

    Connections {
        target: root.settingsStore

        function onIsLoadingCheckSpeedChanged(): void {
            if (root.settingsStore.isLoadingCheckSpeed || !root._awaitingCheck)
                return
            root._awaitingCheck = false
            root.settingsStore.openSelectedBlocks(root.location, Bloks.SettingsBloks.resultCheckSpeed)
        }
    }

    // The phone page leaves no selection behind; the desktop keeps it, as the proxy list does.
    Component.onDestruction: {
        if (FormFactor.isPhone && root.proxyStore)
            root.proxyStore.clearSelectedProxyList()
    }

    Component {
        id: filterIcon

        CustomInkWell {
            objectName: "checkSpeedFilter"
            width: 18
            height: 18
            onTapped: root.filterTapped()
            Accessible.role: Accessible.Button
            Accessible.name: L10n.tr2("Фильтр", "Filter")
            Accessible.onPressAction: root.filterTapped()

            SvgIcon {
                path: "assets/icons/filter.svg"
                size: 18
                color: Theme.icon.secondary
            }
        }
    }

    Component {
        id: checkButton

        DefaultTextButtonWidget {
            objectName: "checkSpeedButton"
            text: CheckerFormat.checkSelectedText(root.selectedCount, L10n.language)
            isLoading: root.isChecking
            isDisabled: root.selectedCount === 0
            onTapped: root.check()
        }
    }

    Component {
        id: proxyRows

        ListView {
            id: list

            objectName: "checkSpeedList"
            clip: true
            spacing: Theme.spacing.s6
            visible: !root.proxyStore.isInitProxy
            model: root.proxyStore.proxyList
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: FormFactor.isPhone ? 200 : (root.selectedCount >= 1 ? 60 : 0)
            ScrollBar.vertical: CustomScrollBar {
                shown: FormFactor.isDesktop
            }

            delegate: ProxyListItemWidget {
                required property var modelData

                width: ListView.view.width - (FormFactor.isDesktop ? 10 : 0)
                proxy: modelData
                countries: root.countries
                marked: root.isSelected(modelData)
                isPhoneCard: FormFactor.isPhone
                cornerRadius: FormFactor.isPhone ? 14 : 0
                onTapped: root.proxyStore.changeSelectedProxyList(modelData)
            }
        }
    }

    Component {
        id: shimmer

        Flickable {
            interactive: false
            clip: true

            ShimmerWidgetList {
                objectName: "checkSpeedShimmer"
                width: parent.width
            }
        }
    }

    ToolPageFrame {
        anchors.fill: parent
        showsAppBar: FormFactor.isPhone
        title: L10n.tr2("Проверка скорости", "Speed test")
        trailing: filterIcon
        onBackTapped: root.backTapped()
        pageContent: Item {
            Item {
                id: desktopTop

                width: parent.width
                height: FormFactor.isDesktop ? 34 : 0
                visible: FormFactor.isDesktop

                Loader {
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.s20
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: filterIcon
                }
            }

            Loader {
                anchors.top: desktopTop.bottom
                anchors.bottom: parent.bottom
                x: 20
                width: parent.width - 40
                sourceComponent: root.proxyStore.isInitProxy ? shimmer : proxyRows
            }

            // Phones: floating over the list, always there.
            Loader {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacing.s12
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 40
                active: FormFactor.isPhone
                sourceComponent: checkButton
            }
        }
        // Desktop: pinned under the list while something is selected.
        bottomContent: FormFactor.isDesktop && root.selectedCount >= 1 ? checkButton : null
    }
}
