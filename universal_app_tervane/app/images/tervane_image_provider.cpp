#include "app/images/tervane_image_provider.h"

#include "app/images/image_loader.h"
#include "shared/async/spawn.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQuickTextureFactory>
#include <QUrl>

#include <atomic>
#include <memory>

namespace tervane::app {

namespace {

class LoaderResponse;

// Shared between the response (on the thread that asked) and the load (on the GUI thread): the
// load may end after the engine dropped the response, and must not touch it then.
struct ResponseLink {
    QMutex mutex;
    LoaderResponse *response = nullptr;
};

class LoaderResponse : public QQuickImageResponse {
public:
    LoaderResponse()
        : _link(std::make_shared<ResponseLink>())
    {
        _link->response = this;
    }
    ~LoaderResponse() override { detach(); }

    [[nodiscard]] std::shared_ptr<ResponseLink> link() const { return _link; }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(_result.image);
    }
    QString errorString() const override { return _result.error; }

    // The engine no longer wants the image (the item went, or the engine is shutting down). It
    // deletes a response only once it has finished, so a cancelled one finishes at once; a load
    // still running answers no one.
    void cancel() override
    {
        detach();
        if (!_finished.load())
            _result = LoadedImage{QImage(), QStringLiteral("Cancelled")};
        finish();
    }

    // Runs on the response's own thread.
    void deliver(LoadedImage result)
    {
        if (_finished.load())
            return;
        _result = std::move(result);
        finish();
    }

private:
    void detach()
    {
        QMutexLocker lock(&_link->mutex);
        _link->response = nullptr;
    }
    void finish()
    {
        if (!_finished.exchange(true))
            Q_EMIT finished();
    }

    std::shared_ptr<ResponseLink> _link;
    LoadedImage _result;
    std::atomic<bool> _finished = false;
};

void answer(const std::shared_ptr<ResponseLink> &link, LoadedImage result)
{
    QMutexLocker lock(&link->mutex);
    if (link->response == nullptr)
        return;
    LoaderResponse *response = link->response;
    // Queued even on the same thread: the engine connects to finished() only after
    // requestImageResponse() has returned.
    QMetaObject::invokeMethod(
        response, [response, result = std::move(result)]() mutable { response->deliver(std::move(result)); },
        Qt::QueuedConnection);
}

QCoro::Task<> loadInto(QPointer<ImageLoader> loader, TervaneImageProvider::Request request, QSize requestedSize,
                       std::shared_ptr<ResponseLink> link)
{
    if (!loader) {
        answer(link, LoadedImage{QImage(), QStringLiteral("The image loader is gone")});
        co_return;
    }
    LoadedImage result = co_await loader->load(request.source, requestedSize, request.tint);
    answer(link, std::move(result));
}

} // namespace

TervaneImageProvider::TervaneImageProvider(ImageLoader *loader)
    : _loader(loader)
{
}

QQuickImageResponse *TervaneImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto *response = new LoaderResponse();
    auto link = response->link();
    const auto request = parseId(id);
    if (!request) {
        answer(link, LoadedImage{QImage(), QStringLiteral("Malformed image id")});
        return response;
    }
    ImageLoader *loader = _loader.data();
    if (loader == nullptr) {
        answer(link, LoadedImage{QImage(), QStringLiteral("The image loader is gone")});
        return response;
    }
    QPointer<ImageLoader> guarded(loader);
    QMetaObject::invokeMethod(
        loader,
        [guarded, request = *request, requestedSize, link] {
            shared::spawn(loadInto(guarded, request, requestedSize, link));
        },
        Qt::QueuedConnection);
    return response;
}

QString TervaneImageProvider::idFor(const QString &source, const std::optional<QColor> &tint)
{
    const QString tintText = tint ? tint->name(QColor::HexArgb) : QStringLiteral("-");
    return QString::fromLatin1(QUrl::toPercentEncoding(tintText)) + u'/'
        + QString::fromLatin1(QUrl::toPercentEncoding(source));
}

std::optional<TervaneImageProvider::Request> TervaneImageProvider::parseId(const QString &id)
{
    const qsizetype slash = id.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    Request request;
    const QString tintText = QUrl::fromPercentEncoding(id.left(slash).toUtf8());
    if (tintText != u"-") {
        const QColor tint = QColor::fromString(tintText);
        if (!tint.isValid())
            return std::nullopt;
        request.tint = tint;
    }
    request.source = QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8());
    return request;
}

} // namespace tervane::app
