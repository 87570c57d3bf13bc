/*
 * Drives one QML scene on a real QQuickWindow, from component text or URL to synthetic input and a
 * grabbed picture. Both load paths meet in _create() and _show(), which put the new item under the
 * window's content item and keep it as the current root. Lookups walk from that root, while input
 * goes through the window, as system events would. Input and grabbing lean on settle() to bring
 * layout and drawing up to date. Engine warnings and load errors gather in one list that lasts as
 * long as the harness.
 */
#include "testing/qml_harness/qml_harness.h"

#include "app/design/design_system.h"
#include "testing/support/run_task.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlError>
#include <QSGRendererInterface>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

// The module is linked in statically: this macro references the plugin so that the QML import can
// find its types at run time. It declares a global symbol, so it stays outside the namespace.
Q_IMPORT_QML_PLUGIN(Tervane_ControlsPlugin)

namespace tervane::testing {

namespace {

// Walks the visual tree in pre-order, so a parent comes before its children and siblings keep
// their childItems() order. A null item, such as the root before any load, adds nothing.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item == nullptr)
        return;
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

} // namespace

QmlHarness::QmlHarness(QSize windowSize)
{
    // The software renderer draws the same everywhere and needs no GPU.
    static const bool softwareRenderer = [] {
        // Qt takes the graphics API before the first scene graph starts, so this runs ahead of the
        // window's creation and, through the static, once per process.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(softwareRenderer);
    _engine = std::make_unique<QQmlEngine>();
    QObject::connect(_engine.get(), &QQmlEngine::warnings, _engine.get(), [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            _warnings.append(warning.toString());
    });
    app::registerDesignSystem(*_engine);
    _window = std::make_unique<QQuickWindow>();
    _window->resize(windowSize);
    _window->setColor(QColor::fromRgba(app::palette::ink));
}

QmlHarness::~QmlHarness()
{
    // The item goes first, while the engine its bindings run in and the window it is shown in
    // still exist. Its visual parent does not own it, so nothing else would delete it.
    delete _root;
    _window.reset();
    _engine.reset();
}

QQuickItem *QmlHarness::loadInline(const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(_engine.get());
    // Text has no address of its own; this one serves as the base for relative URLs and as the
    // file name in error messages.
    component.setData(qml, QUrl(QStringLiteral("qrc:/harness/Inline.qml")));
    return _create(component, properties);
}

QQuickItem *QmlHarness::load(const QUrl &url, const QVariantMap &properties)
{
    QQmlComponent component(_engine.get(), url);
    return _create(component, properties);
}

QQuickItem *QmlHarness::_create(QQmlComponent &component, const QVariantMap &properties)
{
    // A component that fails to compile or to build leaves its reasons among the warnings.
    QObject *created = component.isError() ? nullptr : component.createWithInitialProperties(properties);
    if (created == nullptr) {
        for (const QQmlError &error : component.errors())
            _warnings.append(error.toString());
        return nullptr;
    }
    return _show(created);
}

QQuickItem *QmlHarness::_show(QObject *created)
{
    auto *item = qobject_cast<QQuickItem *>(created);
    if (item == nullptr) {
        _warnings.append(QStringLiteral("The component's root is not an Item"));
        // A root that is no Item is dropped here, before the current root is touched, so a failed
        // load leaves the earlier view in place.
        delete created;
        return nullptr;
    }
    // A successful load replaces the previous view, so item pointers taken from that view dangle
    // from here on.
    delete _root;
    _root = item;
    // Keeps the JavaScript garbage collector from deleting an item that the harness deletes
    // itself.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(_window->contentItem());
    // An explicit size wins, then the implicit one, then the window's. With the default window, an
    // item without any width gets 480, and one with an implicit width of 200 gets 200.
    if (item->width() <= 0)
        item->setWidth(item->implicitWidth() > 0 ? item->implicitWidth() : _window->width());
    if (item->height() <= 0)
        item->setHeight(item->implicitHeight() > 0 ? item->implicitHeight() : _window->height());
    _window->show();
    processUntil([this] { return _window->isExposed(); });
    _window->requestActivate();
    settle();
    return item;
}

// Tries the root, then the visual tree, then the QObject tree, which also reaches non-visual
// objects such as timers. When an item and a plain object share a name, the item wins.
QObject *QmlHarness::findObject(const QString &objectName) const
{
    if (_root == nullptr)
        return nullptr;
    if (_root->objectName() == objectName)
        return _root;
    if (QQuickItem *item = find(objectName))
        return item;
    return _root->findChild<QObject *>(objectName);
}

QQuickItem *QmlHarness::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> QmlHarness::findAll(const QString &objectName) const
{
    QList<QQuickItem *> found;
    collect(_root, objectName, found);
    return found;
}

QPointF QmlHarness::_scenePoint(QQuickItem *item, std::optional<QPointF> at) const
{
    // Without a point the centre is used: (50, 20) for an item of 100 by 40. Scene coordinates are
    // also the window coordinates that the mouse events need.
    const QPointF local = at.value_or(QPointF(item->width() / 2, item->height() / 2));
    return item->mapToScene(local);
}

void QmlHarness::click(QQuickItem *item, std::optional<QPointF> at, Qt::MouseButton button)
{
    // Settling first makes pending layout take effect before the item's position is read; settling
    // afterwards lets the click's consequences happen before the caller checks them.
    settle();
    QTest::mouseClick(_window.get(), button, Qt::NoModifier, _scenePoint(item, at).toPoint());
    settle();
}

void QmlHarness::press(QQuickItem *item, std::optional<QPointF> at)
{
    settle();
    QTest::mousePress(_window.get(), Qt::LeftButton, Qt::NoModifier, _scenePoint(item, at).toPoint());
    settle();
}

void QmlHarness::release(QQuickItem *item, std::optional<QPointF> at)
{
    // The point is mapped anew, so an item that moved since press() is released where it is now.
    QTest::mouseRelease(_window.get(), Qt::LeftButton, Qt::NoModifier, _scenePoint(item, at).toPoint());
    settle();
}

void QmlHarness::wheel(QQuickItem *item, int dy)
{
    settle();
    const QPointF scene = _scenePoint(item, {});
    // Qt counts wheel movement away from the user as positive, hence the minus: a dy of 120 is
    // sent as -120 and moves the view down.
    QWheelEvent event(scene, _window->mapToGlobal(scene), QPoint(0, -dy), QPoint(0, -dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(_window.get(), &event);
    settle();
}

void QmlHarness::typeText(const QString &text)
{
    for (const QChar ch : text) {
        // ASCII characters map to key codes; others are sent as plain text with an unknown key.
        if (ch.unicode() < 0x80)
            QTest::keyClick(_window.get(), char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, _window.get(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    settle();
}

void QmlHarness::keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(_window.get(), key, modifiers);
    settle();
}

QList<QQuickItem *> QmlHarness::tabWalk(bool forward, int maxStops)
{
    QList<QQuickItem *> stops;
    for (int i = 0; i < maxStops; ++i) {
        keyClick(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QQuickItem *focused = _window->activeFocusItem();
        // Coming back to the first stop ends the walk without listing it twice: stops A, B, C take
        // four presses. A focus loop that leaves out the first stop ends only at maxStops.
        if (focused == nullptr || (!stops.isEmpty() && focused == stops.first()))
            break;
        stops << focused;
    }
    return stops;
}

void QmlHarness::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Grabbing polishes, syncs and renders at once.
    (void)_window->grabWindow();
    // Drawing can queue further events, so they are handled before returning.
    QCoreApplication::processEvents();
}

bool QmlHarness::processUntil(const std::function<bool()> &predicate)
{
    // Image loads hop between the loader thread and this one: allow many rounds.
    return processEventsUntil(predicate, 200000);
}

QStringList QmlHarness::runningAnimations() const
{
    // The animation base class is private to Qt, so it is recognised by its class name up the
    // inheritance chain, which also matches derived types.
    const auto isAnimation = [](const QObject *object) {
        for (const QMetaObject *meta = object->metaObject(); meta != nullptr; meta = meta->superClass()) {
            if (qstrcmp(meta->className(), "QQuickAbstractAnimation") == 0)
                return true;
        }
        return false;
    };
    QStringList running;
    QSet<const QObject *> seen;
    // Items reach the scene through their parent item, animations and other plain objects
    // through their QObject parent: both trees are walked.
    std::function<void(QObject *)> visit = [&](QObject *object) {
        // An item can be reached both as a QObject child and as a visual child; the set keeps it
        // from being reported twice.
        if (object == nullptr || seen.contains(object))
            return;
        seen.insert(object);
        if (isAnimation(object) && object->property("running").toBool()) {
            const QObject *owner = object->parent();
            running.append(QString::fromLatin1(object->metaObject()->className()) + QStringLiteral(" in ")
                           + (owner ? owner->objectName() : QString()));
        }
        for (QObject *child : object->children())
            visit(child);
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems())
                visit(child);
        }
    };
    // Starting at the content item also covers items placed beside the root in the window.
    visit(_window->contentItem());
    return running;
}

QImage QmlHarness::grab()
{
    // The last events that settle() handles may change the scene after its own drawing, so the
    // picture is taken afresh.
    settle();
    return _window->grabWindow();
}

} // namespace tervane::testing
