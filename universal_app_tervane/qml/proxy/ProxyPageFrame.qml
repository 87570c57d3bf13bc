import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The frame of the proxy details and notes pages: on the desktop a glass panel (20 from the
// right, 14 from the bottom) holding the app bar, the content and the bottom part; on phones the
// app bar over the content with the bottom part floating at the bottom centre.
Item {
    id: root

    property string title
    property string backText
    property bool inPanel: false
    property Component trailing: null
    property Component pageContent: null
    property Component bottomContent: null

    signal backTapped()

    Component {
        id: appBar

        CustomAppBar {
            objectName: "proxyPageAppBar"
            title: root.title
            leadingIcon: "assets/icons/arrowleft.svg"
            leadingText: root.backText
            horizontalPadding: root.inPanel ? 18 : Theme.spacing.s28
            titlePadding: Theme.spacing.s16
            trailing: root.trailing
            onLeadingTapped: root.backTapped()
        }
    }

    AdaptiveScreen {
        anchors.fill: parent
        desktop: Item {
            GlassPanel {
                anchors.fill: parent
                anchors.rightMargin: Theme.spacing.s20
                anchors.bottomMargin: Theme.spacing.s14

                Column {
                    id: desktopColumn

                    anchors.fill: parent
                    anchors.topMargin: 25
                    anchors.bottomMargin: Theme.spacing.s30

                    Loader {
                        id: desktopBar

                        width: parent.width
                        sourceComponent: appBar
                    }
                    Loader {
                        width: parent.width
                        height: desktopColumn.height - desktopBar.height - desktopBottom.height - 18
                        y: 9
                        sourceComponent: root.pageContent
                    }
                    Loader {
                        id: desktopBottom

                        x: 20
                        width: parent.width - 40
                        active: root.bottomContent !== null
                        sourceComponent: root.bottomContent
                    }
                }
            }
        }
        phone: Item {
            Loader {
                id: phoneBar

                width: parent.width
                sourceComponent: appBar
            }
            Loader {
                anchors.top: phoneBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                sourceComponent: root.pageContent
            }
            Loader {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacing.s12
                x: 20
                width: parent.width - 40
                active: root.bottomContent !== null
                sourceComponent: root.bottomContent
            }
        }
    }
}
