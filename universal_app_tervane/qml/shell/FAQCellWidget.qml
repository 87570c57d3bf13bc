import QtQuick
import Tervane.Controls

// One FAQ entry: the question row (a tap expands or collapses it) and, expanded, the answer as HTML
// whose links open in the browser.
Rectangle {
    id: root

    required property var faq
    property bool isFirst: false
    property bool isLast: false
    property bool isCollapsed: true

    // Opens a tapped link; the program hands it to the browser.
    signal linkActivated(string link)

    objectName: "faqCell"
    implicitHeight: column.implicitHeight
    color: Theme.background.card
    radius: (root.isFirst || root.isLast) ? Theme.radius.r14 : 0

    // Square the corners of the end that is not rounded.
    Rectangle {
        visible: root.radius > 0 && !root.isFirst
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 14
        color: parent.color
    }
    Rectangle {
        visible: root.radius > 0 && !root.isLast
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 14
        color: parent.color
    }

    Column {
        id: column

        x: 20
        width: parent.width - 40
        topPadding: Theme.spacing.s14

        CustomInkWell {
            objectName: "faqQuestion"
            width: parent.width
            height: questionRow.implicitHeight
            onTapped: root.isCollapsed = !root.isCollapsed
            Accessible.role: Accessible.Button
            Accessible.name: root.faq.titleQustion
            Accessible.onPressAction: root.isCollapsed = !root.isCollapsed

            Row {
                id: questionRow

                width: parent.width
                spacing: Theme.spacing.s20

                StyledText {
                    width: parent.width - 36
                    text: root.faq.titleQustion
                    textStyle: Theme.text.text15Medium
                    color: Theme.foreground.secondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    path: root.isCollapsed ? "assets/icons/arrowDonw.svg" : "assets/icons/arrowTop.svg"
                    size: 16
                    color: Theme.icon.secondary
                }
            }
        }

        ServerHtmlText {
            objectName: "faqAnswer"
            visible: !root.isCollapsed
            width: parent.width
            topPadding: Theme.spacing.s16
            bottomPadding: Theme.spacing.s16
            color: "white"
            font.family: Theme.sansFamily
            font.pixelSize: 13
            font.weight: 400
            lineHeightMode: Text.FixedHeight
            lineHeight: 16
            linkColor: "white"
            html: root.faq.titleAnswer
            onLinkActivated: link => {
                if (link !== "")
                    root.linkActivated(link)
            }
        }

        Item {
            visible: root.isCollapsed
            width: 1
            height: 14
        }
    }
}
