#include "qml/shell/first_frame_watch.h"

#include <QQuickWindow>

namespace tervane::app {

FirstFrameWatch::FirstFrameWatch(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void FirstFrameWatch::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && !_drawn)
        watch(value.window);
}

void FirstFrameWatch::watch(QQuickWindow *window)
{
    stopWatching();
    _synchronised = false;
    if (window == nullptr)
        return;
    // Both come from the render thread where the window has one: queued, they arrive here in the
    // order they were sent.
    _connections << connect(
        window, &QQuickWindow::beforeSynchronizing, this, [this] { _synchronised = true; }, Qt::QueuedConnection);
    _connections << connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            if (!_synchronised)
                return;
            _drawn = true;
            stopWatching();
            Q_EMIT drawnChanged();
        },
        Qt::QueuedConnection);
    window->update();
}

void FirstFrameWatch::stopWatching()
{
    for (const auto &connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
}

} // namespace tervane::app
