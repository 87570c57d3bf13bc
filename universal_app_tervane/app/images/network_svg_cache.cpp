/*
 * Fetches SVG text over HTTP and shares one Entry per address among the callers. The first load()
 * creates the entry and starts _fetch(), which stores the inlined text or a failure and emits
 * finished(). Callers that arrive meanwhile wait for that signal, and later ones read the stored
 * result. Entries are children of the cache and are deleted with it.
 */
#include "app/images/network_svg_cache.h"

#include "app/images/image_source.h"
#include "app/images/svg_style_inlining.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace tervane::app {

class NetworkSvgCache::Entry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void finish(std::optional<QString> text)
    {
        // The result is stored before the signal goes out, since waiting callers read it once
        // woken.
        _text = std::move(text);
        _finished = true;
        Q_EMIT finished();
    }
    [[nodiscard]] bool isFinished() const { return _finished; }
    [[nodiscard]] const std::optional<QString> &text() const { return _text; }

Q_SIGNALS:
    void finished();

private:
    bool _finished = false;
    std::optional<QString> _text;
};

NetworkSvgCache::NetworkSvgCache(HttpGet httpGet, QObject *parent)
    : QObject(parent)
    , _httpGet(std::move(httpGet))
{
}

QCoro::Task<std::optional<QString>> NetworkSvgCache::load(QString address)
{
    Entry *entry = _entries.value(address);
    if (entry == nullptr) {
        entry = new Entry(this);
        _entries.insert(address, entry);
        shared::spawn(_fetch(address, entry));
    }
    // _fetch() may already have finished, for instance on an invalid address, and then no further
    // signal would come to wait for.
    if (!entry->isFinished()) {
        QPointer<Entry> guard(entry);
        co_await qCoro(entry, &Entry::finished);
        if (!guard)
            co_return std::nullopt;
    }
    co_return entry->text();
}

QCoro::Task<> NetworkSvgCache::_fetch(QString address, Entry *entry)
{
    QPointer<Entry> guard(entry);
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        entry->finish(std::nullopt);
        co_return;
    }
    const HttpGetResult reply = co_await _httpGet(url);
    // Entry and cache may be gone after the wait, so nothing of either is touched before this
    // check.
    if (!guard)
        co_return;
    if (reply.status != 200) {
        shared::Log::w(QStringLiteral("SVG image not loaded (status %1)").arg(reply.status), QStringLiteral("images"));
        entry->finish(std::nullopt);
        co_return;
    }
    const auto text = decodeUtf8(reply.body);
    entry->finish(text ? std::optional(SvgStyleInlining::inlineSvgStyles(*text)) : std::nullopt);
}

} // namespace tervane::app

#include "network_svg_cache.moc"

#include "moc_network_svg_cache.cpp"
