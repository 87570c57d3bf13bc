import QtQuick
import Tervane.Controls
import Tervane.Shell

// The frame of the developer log page and the checker pages: the app bar (a back arrow with an
// optional label, the title, an optional trailing part) over the content; on the desktop both sit
// in a glass panel in the main area. The bottom part, when given, is pinned under the content.
Item {
    id: root

    property string title
    property string backText
    property bool showsAppBar: true
    property Component trailing: null
    property Component pageContent: null
    property Component bottomContent: null

    signal backTapped()

    objectName: "toolPageFrame"

    Item {
        id: panel

        anchors.fill: parent
        anchors.rightMargin: FormFactor.isDesktop ? Theme.spacing.s20 : 0
        anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s14 : 0

        GlassPanel {
            anchors.fill: parent
            visible: FormFactor.isDesktop
        }

        CustomAppBar {
            id: appBar

            objectName: "toolPageAppBar"
            y: FormFactor.isDesktop ? 25 : 0
            width: parent.width
            height: root.showsAppBar ? implicitHeight : 0
            visible: root.showsAppBar
            title: root.title
            leadingIcon: "assets/icons/arrowleft.svg"
            leadingText: root.backText
            horizontalPadding: FormFactor.isDesktop ? 18 : Theme.spacing.s28
            trailing: root.trailing
            onLeadingTapped: root.backTapped()
        }

        Loader {
            objectName: "toolPageContent"
            anchors.top: appBar.bottom
            anchors.topMargin: root.showsAppBar ? 9 : (FormFactor.isDesktop ? Theme.spacing.s16 : 0)
            anchors.bottom: bottom.top
            anchors.bottomMargin: bottom.active ? Theme.spacing.s12 : 0
            width: parent.width
            sourceComponent: root.pageContent
        }

        Loader {
            id: bottom

            objectName: "toolPageBottom"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s30 : Theme.spacing.s12
            x: 20
            width: parent.width - 40
            // Qt 6.4's qmllint types Loader.item as QObject.
            height: active && item ? item.implicitHeight : 0 // qmllint disable type
            active: root.bottomContent !== null
            sourceComponent: root.bottomContent
        }
    }
}
