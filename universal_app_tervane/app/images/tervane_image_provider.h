#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QString>

#include <optional>

namespace tervane::app {

class ImageLoader;

// Serves "image://tervane/<tint>/<source>" to QML, both parts URI-component encoded; the tint is
// a colour name ("#AARRGGBB", "#RRGGBB") or "-" for none. The work runs on the GUI thread,
// where the loader lives; the answer goes back to the thread that asked.
class TervaneImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr auto providerId = "tervane";

    // The loader must outlive the provider's requests (the engine owns the provider).
    explicit TervaneImageProvider(ImageLoader *loader);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The id part of the image URL for a source and an optional tint, as QML builds it.
    [[nodiscard]] static QString idFor(const QString &source, const std::optional<QColor> &tint);

    struct Request {
        QString source;
        std::optional<QColor> tint;
    };
    // Reads an id back; nothing when it is not of the form above.
    [[nodiscard]] static std::optional<Request> parseId(const QString &id);

private:
    QPointer<ImageLoader> _loader;
};

} // namespace tervane::app
