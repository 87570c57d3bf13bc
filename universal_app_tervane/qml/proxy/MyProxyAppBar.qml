import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The bar of the proxy list with its search field. Signed in: the filter and menu icons; a guest:
// the "Add" button. On the desktop the search field is the bar itself; on phones a titled bar
// with a back button sits above it.
Item {
    id: root

    required property ProxyStore store
    property bool isGuest: false

    signal backTapped()
    signal filterTapped()
    signal menuTapped()
    signal addTapped()

    objectName: "myProxyAppBar"
    implicitHeight: FormFactor.isDesktop ? 44 : 124

    Component {
        id: searchField

        SearchTextField {
            objectName: "proxySearchField"
            text: root.store.proxySearchQuery
            onEdited: value => root.store.setProxySearchQuery(value)
            onCleared: root.store.clearProxySearch()
        }
    }

    Component {
        id: icons

        Row {
            spacing: Theme.spacing.s8

            CustomInkWell {
                objectName: "proxyFilterIcon"
                width: 18
                height: 18
                // Only phones have the filter screen.
                hasAction: FormFactor.isPhone
                onTapped: root.filterTapped()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr2("Фильтр", "Filter")
                Accessible.onPressAction: root.filterTapped()

                SvgIcon {
                    path: "assets/icons/filter.svg"
                    size: 18
                    color: FormFactor.isDesktop ? Theme.icon.primary : Theme.icon.secondary
                }
            }

            CustomInkWell {
                objectName: "proxyMenuIcon"
                width: 18
                height: 18
                onTapped: root.menuTapped()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.tr2("Действия со всеми прокси", "Actions for all proxies")
                Accessible.onPressAction: root.menuTapped()

                SvgIcon {
                    path: "assets/icons/dotsVertical.svg"
                    size: 18
                    color: FormFactor.isDesktop ? Theme.icon.primary : Theme.icon.secondary
                }
            }
        }
    }

    Component {
        id: addButton

        CustomInkWell {
            objectName: "addLocalProxyButton"
            implicitWidth: addText.implicitWidth
            implicitHeight: 44
            onTapped: root.addTapped()
            Accessible.role: Accessible.Button
            Accessible.name: addText.text
            Accessible.onPressAction: root.addTapped()

            StyledText {
                id: addText

                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr2("Добавить", "Add")
                textStyle: Theme.text.text14MediumTight
                color: Theme.foreground.secondary
            }
        }
    }

    // Desktop: the search field fills the bar, leaving room for the icons or the "Add" button.
    Component {
        id: desktopBar

        Item {
            Loader {
                anchors.left: parent.left
                anchors.right: desktopTrailing.left
                anchors.rightMargin: root.isGuest ? Theme.spacing.s20 : 60 - desktopTrailing.width
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: searchField
            }

            Loader {
                id: desktopTrailing

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.isGuest ? addButton : icons
            }
        }
    }

    // Phone: the titled bar, then the search field.
    Component {
        id: phoneBar

        Column {
            CustomAppBar {
                objectName: "myProxyPhoneBar"
                width: parent.width
                title: L10n.tr2("Мои прокси", "My proxies")
                leadingIcon: "assets/icons/arrowleft.svg"
                leadingText: L10n.tr2("Назад", "Back")
                trailing: root.isGuest ? addButton : icons
                onLeadingTapped: root.backTapped()
            }

            Item {
                width: parent.width
                height: 80

                Loader {
                    x: 20
                    y: 16
                    width: parent.width - 40
                    sourceComponent: searchField
                }
            }
        }
    }

    // Only the bar of this form factor is built.
    Loader {
        anchors.fill: parent
        sourceComponent: FormFactor.isDesktop ? desktopBar : phoneBar
    }
}
