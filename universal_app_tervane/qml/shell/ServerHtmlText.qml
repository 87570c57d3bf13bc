import QtQuick
import Tervane.Shell

// Server HTML (a document, an FAQ answer) as rich text: pictures load only over http(s) or from
// data:image, and links take this text's linkColor, underlined when underlineLinks is set. With
// another textFormat the html is shown as it stands.
Text {
    id: root

    property string html
    property bool underlineLinks: true

    textFormat: Text.RichText
    wrapMode: Text.Wrap
    text: root.textFormat === Text.RichText ? ServerHtml.sanitize(root.html, root.linkColor, root.underlineLinks)
                                            : root.html
}
