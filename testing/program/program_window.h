#pragma once

#include "testing/support/run_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace tervane::testing {

// Queries and waits over the program's own root window (ProgramFixture's window face).

// Every item drawn below a window or an item: delegates of repeaters and stack views are visual
// children only, so QObject::findChildren misses them.
inline QList<QQuickItem *> itemsBelow(QObject *root)
{
    QQuickItem *top = nullptr;
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        top = window->contentItem();
    else
        top = qobject_cast<QQuickItem *>(root);
    QList<QQuickItem *> items;
    if (!top)
        return items;
    QList<QQuickItem *> pending{top};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        items << item;
        pending << item->childItems();
    }
    return items;
}

// The first item below `root` of that name and type, or null.
template<typename T = QQuickItem>
T *findBelow(QObject *root, const QString &objectName)
{
    for (auto *item : itemsBelow(root)) {
        auto *found = qobject_cast<T *>(item);
        if (found && item->objectName() == objectName)
            return found;
    }
    return nullptr;
}

// The visible items whose name starts with `prefix`.
inline QList<QQuickItem *> visibleNamed(QObject *root, const QString &prefix)
{
    QList<QQuickItem *> found;
    for (auto *item : itemsBelow(root)) {
        if (item->objectName().startsWith(prefix) && item->isVisible())
            found << item;
    }
    return found;
}

// The visible items of exactly that name.
inline QList<QQuickItem *> visibleExactly(QObject *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    for (auto *item : visibleNamed(root, objectName)) {
        if (item->objectName() == objectName)
            found << item;
    }
    return found;
}

// Lets the views follow the router, the icons load (they load off the event loop) and draw.
inline void settleWindow(QQuickWindow *window)
{
    // Image.Loading of an Image's status.
    constexpr int imageLoading = 2;
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    processEventsUntil([window] {
        for (auto *item : itemsBelow(window)) {
            if (item->objectName() == u"imagePicture" && item->property("status").toInt() == imageLoading)
                return false;
        }
        return true;
    });
    window->grabWindow();
}

// Saves a picture of the window as `fileName` in the folder TERVANE_SHELL_SHOTS names, when it
// names one.
inline void saveShot(QQuickWindow *window, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("TERVANE_SHELL_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grabWindow().save(QDir(folder).filePath(fileName));
}

} // namespace tervane::testing
