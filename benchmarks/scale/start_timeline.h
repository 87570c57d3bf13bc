#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace tervane::bench {

// The moments of a program's start, in milliseconds after the benchmark started its process:
// the first frame of the window, the first time each watched item exists, and the first frame
// drawn while the watched list held a row. Items are looked for every few milliseconds until
// that frame is drawn (the first frame, when no list is watched); nothing is looked for after it.
class StartTimeline : public QObject {
public:
    // `startNs` is the benchmark's CLOCK_MONOTONIC when it started the process.
    StartTimeline(qint64 startNs, std::function<QQuickWindow *()> window);

    // Notes when an item of this object name first exists ("start_<figure>_ms").
    void watchItem(const QString &objectName, const QString &figure);
    // The list whose first row drawn ends the start.
    void watchList(const QString &objectName) { _list = objectName; }

    [[nodiscard]] double sinceStartMs() const;
    [[nodiscard]] bool rowDrawn() const { return _rowFrameNs.load() != 0; }
    // Every watched item has come; some may come after the first row.
    [[nodiscard]] bool itemsSeen() const;
    // Prints every moment noted, as "start_<figure>_ms value" lines.
    void print() const;

private:
    struct Watched {
        QString objectName;
        QString figure;
        double atMs = -1;
    };

    void look();
    void attach(QQuickWindow *window);

    qint64 _startNs;
    std::function<QQuickWindow *()> _window;
    QPointer<QQuickWindow> _attached;
    QTimer _poll;
    QList<Watched> _items;
    QString _list;
    double _listRowMs = -1;
    std::atomic<qint64> _firstFrameNs{0};
    std::atomic<bool> _rowFound{false};
    std::atomic<bool> _rowInScene{false};
    std::atomic<qint64> _rowFrameNs{0};
};

// Visits the items under the window's content, parents before children, until `visit` says
// true; gives that item, or null when it never did.
QQuickItem *visitItems(QQuickWindow *window, const std::function<bool(QQuickItem *)> &visit);

// The first item of this object name under the window's content, visible or not.
[[nodiscard]] QQuickItem *findItem(QQuickWindow *window, const QString &objectName, bool visibleOnly);

} // namespace tervane::bench
