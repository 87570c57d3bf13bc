#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace tervane::app {

// Server HTML (documents, FAQ answers) made safe to show as rich text: an image stays only when it
// loads over http(s) or from a data:image URL (file:, qrc:, relative and every other source is
// dropped, so nothing on this machine or inside the program is read), background pictures go, and
// links take the screen's colour and underline instead of the toolkit's blue. The HTML is read by
// the same parser that shows it, so the decision is made on what the view would load.
class ServerHtml : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The HTML as the rich-text view should get it.
    Q_INVOKABLE [[nodiscard]] QString sanitize(const QString &html, const QColor &linkColor,
                                               bool underlineLinks = true) const;

    // Whether an image source may be loaded: an absolute http(s) URL with a host, or data:image.
    [[nodiscard]] static bool isAllowedImageSource(const QString &source);
};

} // namespace tervane::app
