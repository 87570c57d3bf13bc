#include "start_timeline.h"

#include "process_meter.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tervane::bench {

QQuickItem *visitItems(QQuickWindow *window, const std::function<bool(QQuickItem *)> &visit)
{
    QList<QQuickItem *> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (visit(item))
            return item;
        pending << item->childItems();
    }
    return nullptr;
}

QQuickItem *findItem(QQuickWindow *window, const QString &objectName, bool visibleOnly)
{
    return visitItems(window, [&](QQuickItem *item) {
        return item->objectName() == objectName && (!visibleOnly || item->isVisible());
    });
}

StartTimeline::StartTimeline(qint64 startNs, std::function<QQuickWindow *()> window)
    : _startNs(startNs)
    , _window(std::move(window))
{
    // Often enough to place each step within a frame, seldom enough to cost the start nothing.
    _poll.setInterval(4);
    connect(&_poll, &QTimer::timeout, this, &StartTimeline::look);
    _poll.start();
}

void StartTimeline::watchItem(const QString &objectName, const QString &figure)
{
    _items.append({objectName, figure});
}

double StartTimeline::sinceStartMs() const
{
    return double(monotonicNs() - _startNs) / 1e6;
}

void StartTimeline::attach(QQuickWindow *window)
{
    _attached = window;
    // Swaps come from the render thread; the moments are stored, not printed, there.
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            const qint64 now = monotonicNs();
            qint64 none = 0;
            _firstFrameNs.compare_exchange_strong(none, now);
            if (_rowInScene.load()) {
                none = 0;
                _rowFrameNs.compare_exchange_strong(none, now);
            }
        },
        Qt::DirectConnection);
    // While a frame is synchronised (the GUI thread waits): whether the frame about to be drawn
    // holds a row.
    connect(
        window, &QQuickWindow::beforeSynchronizing, this,
        [this] {
            if (_rowFound.load())
                _rowInScene = true;
        },
        Qt::DirectConnection);
}

bool StartTimeline::itemsSeen() const
{
    return std::all_of(_items.cbegin(), _items.cend(), [](const Watched &item) { return item.atMs >= 0; });
}

void StartTimeline::look()
{
    // Done once the row is drawn (or the first frame, when no list is watched) and every watched
    // item has come.
    if ((rowDrawn() || (_list.isEmpty() && _firstFrameNs.load() != 0)) && itemsSeen()) {
        _poll.stop();
        return;
    }
    QQuickWindow *window = _window();
    if (window == nullptr)
        return;
    if (_attached != window)
        attach(window);
    for (Watched &watched : _items) {
        if (watched.atMs < 0 && findItem(window, watched.objectName, false) != nullptr)
            watched.atMs = sinceStartMs();
    }
    if (_listRowMs < 0) {
        const QQuickItem *list = findItem(window, _list, true);
        if (list != nullptr && list->property("count").toInt() > 0) {
            _listRowMs = sinceStartMs();
            _rowFound = true;
            // The next frame shows it.
            window->update();
        }
    }
}

void StartTimeline::print() const
{
    const auto line = [](const QString &figure, double ms) {
        if (ms >= 0)
            std::printf("start_%s_ms %.3f\n", qPrintable(figure), ms);
    };
    const auto sinceStart = [this](qint64 ns) { return ns == 0 ? -1.0 : double(ns - _startNs) / 1e6; };
    line(QStringLiteral("first_frame"), sinceStart(_firstFrameNs.load()));
    for (const Watched &watched : _items)
        line(watched.figure, watched.atMs);
    line(QStringLiteral("list_row"), _listRowMs);
    line(QStringLiteral("row_frame"), sinceStart(_rowFrameNs.load()));
    std::fflush(stdout);
}

} // namespace tervane::bench
