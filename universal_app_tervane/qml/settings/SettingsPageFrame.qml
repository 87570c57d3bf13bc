import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The frame of the settings pages. Phones: an app bar with the title and a back arrow over the
// content. Desktop: no app bar; the content in a glass panel (radius 14) 14 from the top and
// bottom and 20 from the right edge of the main area (without the panel when desktopGlass is false).
Item {
    id: root

    property string title
    property string backText: L10n.tr2("Настройки", "Settings")
    property bool desktopGlass: true
    property Component trailing: null
    property Component pageContent: null

    signal backTapped()

    AdaptiveScreen {
        anchors.fill: parent
        desktop: Item {
            GlassPanel {
                anchors.fill: parent
                anchors.topMargin: Theme.spacing.s14
                anchors.bottomMargin: Theme.spacing.s14
                anchors.rightMargin: Theme.spacing.s20
                visible: root.desktopGlass

                Loader {
                    anchors.fill: parent
                    active: root.desktopGlass
                    sourceComponent: root.pageContent
                }
            }
            Loader {
                anchors.fill: parent
                anchors.topMargin: Theme.spacing.s14
                anchors.bottomMargin: Theme.spacing.s14
                anchors.rightMargin: Theme.spacing.s20
                active: !root.desktopGlass
                sourceComponent: root.pageContent
            }
        }
        phone: Item {
            CustomAppBar {
                id: appBar

                objectName: "settingsPageAppBar"
                width: parent.width
                title: root.title
                leadingIcon: "assets/icons/arrowleft.svg"
                leadingText: root.backText
                trailing: root.trailing
                onLeadingTapped: root.backTapped()
            }
            Loader {
                anchors.top: appBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                sourceComponent: root.pageContent
            }
        }
    }
}
