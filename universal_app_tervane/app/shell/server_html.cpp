/*
 * Parses server HTML into a text document, edits it there and writes it back as HTML. One pass
 * over the fragments collects the ranges of refused images and of links; links are then restyled
 * and the images removed. The result is cut down to the inside of its body, and background
 * pictures are taken out of the text last.
 */
#include "app/shell/server_html.h"

#include "shared/logging/log.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace tervane::app {

namespace {

// Reads the HTML without fetching anything it names (style sheets, pictures).
class InertDocument final : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

struct Range {
    int start = 0;
    int end = 0;
};

// The inside of the body of the parser's own HTML: the body's style would replace the view's font.
QString bodyOf(const QString &html)
{
    // For "<html><body>Hi</body></html>" the tag opens at 6 and ends at 11 and the closing tag is
    // at 14, so mid(12, 2) gives "Hi". Without a complete body the input comes back whole.
    const qsizetype open = html.indexOf(QLatin1String("<body"));
    const qsizetype openEnd = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    const qsizetype close = html.lastIndexOf(QLatin1String("</body>"));
    if (openEnd < 0 || close < openEnd)
        return html;
    return html.mid(openEnd + 1, close - openEnd - 1);
}

} // namespace

bool ServerHtml::isAllowedImageSource(const QString &source)
{
    const QString trimmed = source.trimmed();
    if (trimmed.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive))
        return true;
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString ServerHtml::sanitize(const QString &html, const QColor &linkColor, bool underlineLinks) const
{
    if (html.isEmpty())
        return html;
    InertDocument document;
    document.setHtml(html);

    QList<Range> droppedImages;
    QList<Range> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // The end is exclusive, as the cursor positions below expect.
            const Range range{fragment.position(), fragment.position() + fragment.length()};
            // The image test comes first, so a refused image inside a link is dropped rather than
            // styled; an allowed one is treated as part of the link.
            if (format.isImageFormat() && !isAllowedImageSource(format.toImageFormat().name()))
                droppedImages << range;
            else if (format.isAnchor() && !format.anchorHref().isEmpty())
                links << range;
        }
    }

    QTextCursor cursor(&document);
    QTextCharFormat linkLook;
    linkLook.setForeground(linkColor);
    linkLook.setFontUnderline(underlineLinks);
    linkLook.setUnderlineColor(linkColor);
    // Merging a format changes no text, so the image ranges collected earlier still hold after
    // this loop.
    for (const Range &link : links) {
        cursor.setPosition(link.start);
        cursor.setPosition(link.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(linkLook);
    }
    // Last first, so the earlier positions stay valid.
    for (auto it = droppedImages.crbegin(); it != droppedImages.crend(); ++it) {
        // With images at 3 to 4 and 10 to 11, removing the later one leaves 3 in place; the other
        // order would shift 10 to 9.
        cursor.setPosition(it->start);
        cursor.setPosition(it->end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (!droppedImages.isEmpty())
        shared::Log::w(QStringLiteral("Dropped %1 picture(s) of server HTML that would not load over http(s)")
                           .arg(droppedImages.size()),
                       QStringLiteral("ServerHtml"));

    QString safe = bodyOf(document.toHtml());
    // Background pictures of tables, cells and blocks load like images; none is kept.
    static const QRegularExpression backgroundAttribute(QStringLiteral(R"(\s+background="[^"]*")"),
                                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression backgroundImage(QStringLiteral(R"(background-image:\s*url\([^)]*\);?)"),
                                                    QRegularExpression::CaseInsensitiveOption);
    // The patterns match the double-quoted attributes and inline styles that toHtml writes, so
    // they run on its output and not on the server's text.
    safe.remove(backgroundAttribute);
    safe.remove(backgroundImage);
    return safe;
}

} // namespace tervane::app

#include "moc_server_html.cpp"
