#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <memory>

class QQmlComponent;

namespace tervane::testing {

// Loads one QML component into an offscreen window with the design system registered (fonts,
// the image provider, the Tervane.Controls module), so a test can set its properties, find its
// items by objectName, click and type into them and grab the picture. Rendering is done by the
// software renderer, so what the test grabs is what any machine draws.
class QmlHarness {
public:
    explicit QmlHarness(QSize windowSize = QSize(480, 640));
    ~QmlHarness();
    QmlHarness(const QmlHarness &) = delete;
    QmlHarness &operator=(const QmlHarness &) = delete;

    [[nodiscard]] QQmlEngine &engine() { return *_engine; }
    [[nodiscard]] QQuickWindow &window() { return *_window; }

    // Creates the component (inline QML text, with its imports, or a URL) with the given initial
    // properties and shows it; nullptr (with the errors in warnings()) when it cannot be made.
    QQuickItem *loadInline(const QByteArray &qml, const QVariantMap &properties = {});
    QQuickItem *load(const QUrl &url, const QVariantMap &properties = {});
    [[nodiscard]] QQuickItem *root() const { return _root; }

    // The first item or object below the root (the root included) with that objectName.
    [[nodiscard]] QObject *findObject(const QString &objectName) const;
    [[nodiscard]] QQuickItem *find(const QString &objectName) const;
    [[nodiscard]] QList<QQuickItem *> findAll(const QString &objectName) const;

    // Mouse actions at a point of the item (its centre by default), in item coordinates.
    void click(QQuickItem *item, std::optional<QPointF> at = {}, Qt::MouseButton button = Qt::LeftButton);
    void press(QQuickItem *item, std::optional<QPointF> at = {});
    void release(QQuickItem *item, std::optional<QPointF> at = {});
    // Mouse-wheel scroll over the item; positive dy scrolls down the content.
    void wheel(QQuickItem *item, int dy);
    // Keys go to the item that has the active focus.
    void typeText(const QString &text);
    void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses Tab (Shift+Tab when not `forward`) until the focus comes back to the first item it
    // reached, and returns the items that had the focus, in that order (at most `maxStops`).
    [[nodiscard]] QList<QQuickItem *> tabWalk(bool forward = true, int maxStops = 200);

    // Lays out and draws what is pending (bindings, polish) without waiting for real time.
    void settle();
    // Processes events until the predicate holds (image loads, queued calls); false if it never does.
    bool processUntil(const std::function<bool()> &predicate);
    // The window as drawn now.
    [[nodiscard]] QImage grab();

    // The QML animations of the window's scene that run now (class and owner's objectName, one
    // entry each): a scene at rest has none, so it draws no frames.
    [[nodiscard]] QStringList runningAnimations() const;

    // Warnings and errors the engine reported since the harness was made.
    [[nodiscard]] const QStringList &warnings() const { return _warnings; }

private:
    QQuickItem *_create(QQmlComponent &component, const QVariantMap &properties);
    QQuickItem *_show(QObject *created);
    [[nodiscard]] QPointF _scenePoint(QQuickItem *item, std::optional<QPointF> at) const;

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    QQuickItem *_root = nullptr;
    QStringList _warnings;
};

// The first item below `parent` with that objectName; nullptr when there is no parent or no such item.
[[nodiscard]] inline QQuickItem *inside(QQuickItem *parent, const char *objectName)
{
    return parent ? parent->findChild<QQuickItem *>(QString::fromLatin1(objectName)) : nullptr;
}

// An item's "text" property; empty for no item.
[[nodiscard]] inline QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

} // namespace tervane::testing
