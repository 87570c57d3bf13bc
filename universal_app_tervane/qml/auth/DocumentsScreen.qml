import QtQuick
import Tervane.Controls
import QtQuick.Controls.Basic
import Tervane.Shell

// A legal document ("policy" or any other key for the public offer) or, without a key, a plain
// description. The HTML is shown in one style: inline style attributes are removed first and
// links are not followed. A spinner stands in until the document has arrived.
Rectangle {
    id: root

    property string title
    // Undefined or empty: show the description.
    property var contentKey
    property string description
    property string policyContent
    property string agreementContent

    signal back()

    readonly property bool showsDocument: root.contentKey !== undefined && root.contentKey !== null
                                          && root.contentKey !== ""
    readonly property string content: !root.showsDocument ? root.description
                                      : root.contentKey === "policy" ? root.policyContent : root.agreementContent

    function stripInlineStyles(html: string): string {
        return html.replace(/\s*style\s*=\s*("[^"]*"|'[^']*')/gi, "")
    }

    objectName: "documentsScreen"
    color: Theme.background.page

    CustomAppBar {
        id: appBar

        objectName: "documentsAppBar"
        visible: FormFactor.isPhone
        width: root.width
        height: visible ? implicitHeight : 0
        title: root.title
        leadingIcon: "assets/icons/arrowLeftMini.svg"
        leadingText: L10n.tr2("Назад", "Back")
        onLeadingTapped: root.back()
    }

    LoadingIndicator {
        objectName: "documentSpinner"
        anchors.centerIn: parent
        visible: root.showsDocument && root.content === ""
        size: 32
    }

    Flickable {
        id: flick

        objectName: "documentScroll"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: FormFactor.isDesktop ? 32 : Theme.spacing.s8
        anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s24 : Theme.spacing.s16
        width: FormFactor.isDesktop ? Math.min(720, root.width - 48) : root.width - 32
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: CustomScrollBar {
            shown: FormFactor.isDesktop
        }

        Column {
            id: body

            width: flick.width - (FormFactor.isDesktop ? 16 : 0)
            spacing: Theme.spacing.s24

            StyledText {
                objectName: "documentTitle"
                width: body.width
                visible: FormFactor.isDesktop
                text: root.title
                textStyle: Theme.text.text16Bold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }

            ServerHtmlText {
                objectName: "documentText"
                width: body.width
                visible: !(root.showsDocument && root.content === "")
                html: root.showsDocument ? root.stripInlineStyles(root.content) : root.content
                textFormat: root.showsDocument ? Text.RichText : Text.PlainText
                color: Theme.foreground.primary
                // One look for the whole document: links are text in the text's colour.
                linkColor: Theme.foreground.primary
                underlineLinks: false
                font.family: Theme.sansFamily
                font.pixelSize: 14
                Accessible.role: Accessible.StaticText
                Accessible.name: root.title
            }

            DefaultTextButtonWidget {
                objectName: "documentBackButton"
                visible: FormFactor.isDesktop
                anchors.horizontalCenter: parent.horizontalCenter
                width: 336
                type: ButtonType.primary
                text: L10n.tr2("Назад", "Back")
                onTapped: root.back()
            }
        }
    }
}
