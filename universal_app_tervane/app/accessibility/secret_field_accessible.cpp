#include "app/accessibility/secret_field_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace tervane::app {

namespace {

// TextInput.Normal: the text is shown as it is.
constexpr int kNormalEcho = 0;

class SecretFieldAccessible final : public QAccessibleObject, public QAccessibleTextInterface {
public:
    explicit SecretFieldAccessible(QQuickItem *item) : QAccessibleObject(item) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleObject::interface_cast(type);
    }

    [[nodiscard]] QWindow *window() const override { return input()->window(); }

    // The nearest enclosing item that assistive tools see, else the window.
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = input()->window();
        QQuickItem *content = window ? window->contentItem() : nullptr;
        for (QQuickItem *item = input()->parentItem(); item != nullptr && item != content; item = item->parentItem()) {
            if (QAccessibleInterface *found = QAccessible::queryAccessibleInterface(item))
                return found;
        }
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    [[nodiscard]] QRect rect() const override
    {
        QQuickItem *item = input();
        if (item->window() == nullptr)
            return {};
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return scene.toAlignedRect().translated(item->window()->mapToGlobal(QPoint(0, 0)));
    }

    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::EditableText; }

    [[nodiscard]] QAccessible::State state() const override
    {
        QQuickItem *item = input();
        QAccessible::State state;
        state.editable = !item->property("readOnly").toBool();
        state.readOnly = !state.editable;
        state.focusable = true;
        state.focused = item->hasActiveFocus();
        state.disabled = !item->isEnabled();
        state.invisible = !item->isVisible() || item->opacity() <= 0;
        state.passwordEdit = hidesText();
        return state;
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return attached("name");
        case QAccessible::Description:
            return attached("description");
        case QAccessible::Value:
            return shown();
        default:
            return {};
        }
    }

    // The text interface reads what the field shows: the typed text, or the mask while it hides it.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        *startOffset = input()->property("selectionStart").toInt();
        *endOffset = input()->property("selectionEnd").toInt();
    }
    [[nodiscard]] int selectionCount() const override
    {
        return input()->property("selectionStart").toInt() != input()->property("selectionEnd").toInt() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { QMetaObject::invokeMethod(input(), "deselect"); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QMetaObject::invokeMethod(input(), "select", Q_ARG(int, clamped(startOffset)), Q_ARG(int, clamped(endOffset)));
    }

    [[nodiscard]] int cursorPosition() const override { return input()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override { input()->setProperty("cursorPosition", clamped(position)); }

    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(shown().size()); }

    [[nodiscard]] QRect characterRect(int offset) const override
    {
        QQuickItem *item = input();
        QRectF local;
        if (!QMetaObject::invokeMethod(item, "positionToRectangle", Q_RETURN_ARG(QRectF, local), Q_ARG(int, clamped(offset)))
            || item->window() == nullptr)
            return {};
        return item->mapRectToScene(local).toAlignedRect().translated(item->window()->mapToGlobal(QPoint(0, 0)));
    }
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override
    {
        QQuickItem *item = input();
        if (item->window() == nullptr)
            return -1;
        const QPointF local = item->mapFromScene(QPointF(point - item->window()->mapToGlobal(QPoint(0, 0))));
        // The input's own answer to "which position is at this point".
        QVariant position;
        if (!QMetaObject::invokeMethod(item, "inputMethodQuery", Q_RETURN_ARG(QVariant, position),
                                       Q_ARG(Qt::InputMethodQuery, Qt::ImCursorPosition), Q_ARG(QVariant, local)))
            return -1;
        return position.toInt();
    }
    void scrollToSubstring(int, int) override {}
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    [[nodiscard]] QQuickItem *input() const { return static_cast<QQuickItem *>(object()); }
    [[nodiscard]] bool hidesText() const { return input()->property("echoMode").toInt() != kNormalEcho; }
    [[nodiscard]] int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // What the field shows: its text, or as many mask characters while it hides it.
    [[nodiscard]] QString shown() const
    {
        const QString text = input()->property("text").toString();
        if (!hidesText())
            return text;
        const QString mask = input()->property("passwordCharacter").toString();
        return mask.isEmpty() ? QString() : mask.repeated(text.size());
    }

    // A property of the input's Accessible attached object (made by QML as a child of the input).
    [[nodiscard]] QString attached(const char *name) const
    {
        for (QObject *child : input()->children()) {
            if (child->inherits("QQuickAccessibleAttached"))
                return child->property(name).toString();
        }
        return {};
    }
};

// The handler below ours: another one installed before, or none (the platform's bridge).
QAccessible::UpdateHandler &nextUpdateHandler()
{
    static QAccessible::UpdateHandler next = nullptr;
    return next;
}

void maskSecretFieldEvents(QAccessibleEvent *event);

void forwardAccessibilityEvent(QAccessibleEvent *event)
{
    if (QAccessible::UpdateHandler next = nextUpdateHandler()) {
        next(event);
        return;
    }
    // No handler below: the toolkit hands an event to the platform's bridge when no handler is
    // installed, so ours steps aside for the one call.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(maskSecretFieldEvents);
}

// A declared secret input that hides its text, or null.
QQuickItem *hidingSecretField(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item == nullptr || !item->inherits("QQuickTextInput")
        || item->metaObject()->indexOfProperty(kSecretFieldMarker) < 0
        || item->property("echoMode").toInt() == kNormalEcho)
        return nullptr;
    return item;
}

QString maskOfSecret(QQuickItem *input, const QString &text)
{
    const QString mask = input->property("passwordCharacter").toString();
    return mask.isEmpty() ? QString() : mask.repeated(text.size());
}

// The toolkit's text input tells assistive tools of every change with the text itself (set by the
// program, typed, or cleared), whatever it shows; a hidden password goes out as its mask.
void maskSecretFieldEvents(QAccessibleEvent *event)
{
    QObject *object = event->object();
    QQuickItem *input = hidingSecretField(object);
    if (input == nullptr) {
        forwardAccessibilityEvent(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *change = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent masked(object, change->changePosition(),
                                          maskOfSecret(input, change->textInserted()));
        forwardAccessibilityEvent(&masked);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto *change = static_cast<QAccessibleTextRemoveEvent *>(event);
        QAccessibleTextRemoveEvent masked(object, change->changePosition(), maskOfSecret(input, change->textRemoved()));
        forwardAccessibilityEvent(&masked);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto *change = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent masked(object, change->changePosition(), maskOfSecret(input, change->textRemoved()),
                                          maskOfSecret(input, change->textInserted()));
        forwardAccessibilityEvent(&masked);
        return;
    }
    case QAccessible::ValueChanged: {
        const auto *change = static_cast<QAccessibleValueChangeEvent *>(event);
        QAccessibleValueChangeEvent masked(object, maskOfSecret(input, change->value().toString()));
        forwardAccessibilityEvent(&masked);
        return;
    }
    default: forwardAccessibilityEvent(event); return;
    }
}

QAccessibleInterface *secretFieldFactory(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item == nullptr || !item->inherits("QQuickTextInput")
        || item->metaObject()->indexOfProperty(kSecretFieldMarker) < 0)
        return nullptr;
    return new SecretFieldAccessible(item);
}

} // namespace

void installSecretFieldAccessibility()
{
    static const bool installed = [] {
        // The factory installed last is asked first; the toolkit installs its own when the first
        // window is made, so one is made here before.
        { const QQuickWindow probe; }
        QAccessible::installFactory(secretFieldFactory);
        return true;
    }();
    (void)installed;
    // Ours goes on top of whatever handler is there now (a second call keeps it on top).
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(maskSecretFieldEvents);
    if (previous != maskSecretFieldEvents)
        nextUpdateHandler() = previous;
}

} // namespace tervane::app
