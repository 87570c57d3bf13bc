import QtQuick
import Tervane.Controls
import QtQuick.Controls.Basic
import Tervane.Shell

// A legal document ("policy" or any other key for the public offer) or, without a key, a plain
// description. The HTML is shown in one style: inline style attributes are removed first and
// links are not followed. A spinner stands in until the document has arrived; a document that
// could not be loaded says so, with a retry.
Rectangle {
    id: root

    property string title
    // Undefined or empty: show the description.
    property var contentKey
    property string description
    property string policyContent
    property string agreementContent
    // The document's load failed (no text of it is known), and whether a retry runs.
    property bool isLoadFailed: false
    property bool isLoading: false

    signal back()
    signal retry()

    readonly property bool showsDocument: root.contentKey !== undefined && root.contentKey !== null
                                          && root.contentKey !== ""
    readonly property string content: !root.showsDocument ? root.description
                                      : root.contentKey === "policy" ? root.policyContent : root.agreementContent
    readonly property bool showsFailure: root.showsDocument && root.isLoadFailed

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
        visible: root.showsDocument && root.content === "" && !root.showsFailure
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
                visible: !(root.showsDocument && root.content === "") && !root.showsFailure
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

            // In the text's place, with the title above it and "Back" below it still there.
            LoadErrorState {
                objectName: "documentLoadError"
                width: body.width
                visible: root.showsFailure
                title: L10n.tr2("Не удалось загрузить документ", "Could not load the document")
                isBusy: root.isLoading
                onRetryTapped: root.retry()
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
