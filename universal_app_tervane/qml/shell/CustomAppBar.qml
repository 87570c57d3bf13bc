import QtQuick
import Tervane.Controls

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The bar at the top of most pages, 44 high: the title centred (at most half the width, three
// lines), an optional leading part (icon and text, tappable) on the left and an optional trailing
// view on the right, each at most (W - title width - 40) / 2 wide.
Item {
    id: root

    // Title: `title` text, or `titleView` instead of the text, in `titleStyle` (text16Bold).
    property string title
    property Component titleView: null
    property TextStyle titleStyle: Theme.text.text16Bold
    // Leading part: an icon asset path and a text; shown when either is set.
    property string leadingIcon: ""
    property string leadingText: ""
    property Component trailing: null
    property real horizontalPadding: Theme.spacing.s28
    property real titlePadding: Theme.spacing.s16

    signal leadingTapped()

    readonly property real screenWidth: root.width
    readonly property real titleWidth: Math.min(measure.advanceWidth, root.screenWidth / 2)
    readonly property real sideWidth: Math.max(0, (root.screenWidth - root.titleWidth - 40) / 2)
    readonly property bool hasLeading: root.leadingIcon !== "" || root.leadingText !== ""

    objectName: "customAppBar"
    implicitHeight: 44

    TextMetrics {
        id: measure

        text: root.title
        font.family: root.titleStyle.family
        font.pixelSize: root.titleStyle.size
        font.weight: root.titleStyle.weight
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: root.horizontalPadding
        anchors.rightMargin: root.horizontalPadding

        Loader {
            objectName: "appBarTitle"
            anchors.centerIn: parent
            sourceComponent: root.titleView !== null ? root.titleView : titleText
        }

        CustomInkWell {
            objectName: "appBarLeading"
            visible: root.hasLeading
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(leadingRow.implicitWidth, root.sideWidth)
            height: leadingRow.implicitHeight
            onTapped: root.leadingTapped()
            Accessible.role: Accessible.Button
            Accessible.name: root.leadingText !== "" ? root.leadingText : L10n.tr2("Назад", "Back")
            Accessible.onPressAction: root.leadingTapped()

            Row {
                id: leadingRow

                spacing: Theme.spacing.s6

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.leadingIcon !== ""
                    path: root.leadingIcon
                    size: 16
                    color: Theme.icon.secondary
                }

                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, root.sideWidth - 22))
                    text: root.leadingText
                    textStyle: Theme.text.text14MediumTight
                    color: Theme.foreground.secondary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }

        Loader {
            objectName: "appBarTrailing"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // Qt 6.4's qmllint types Loader.item as QObject.
            width: item ? Math.min(item.implicitWidth, root.sideWidth) : 0 // qmllint disable type
            sourceComponent: root.trailing
        }
    }

    Component {
        id: titleText

        StyledText {
            width: root.screenWidth / 2
            leftPadding: root.titlePadding
            rightPadding: root.titlePadding
            text: root.title
            textStyle: root.titleStyle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
    }
}
