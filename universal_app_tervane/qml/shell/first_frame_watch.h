#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// Tells when the window has drawn a frame that holds the scene as it was once this item entered
// it: what can wait for the first picture is built after it.
class FirstFrameWatch : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)
public:
    explicit FirstFrameWatch(QQuickItem *parent = nullptr);

    [[nodiscard]] bool drawn() const { return _drawn; }

Q_SIGNALS:
    void drawnChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watch(QQuickWindow *window);
    void stopWatching();

    bool _drawn = false;
    // A frame was synchronised since this item entered the scene: its swap is the one that counts
    // (a swap before it may be of a frame made earlier).
    bool _synchronised = false;
    QList<QMetaObject::Connection> _connections;
};

} // namespace tervane::app
