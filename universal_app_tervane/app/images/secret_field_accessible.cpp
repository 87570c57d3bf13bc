/*
 * Gives marked QML text inputs their own accessibility object, which reports a mask instead of the
 * text whenever the echo mode is not normal. The factory picks the inputs, and the object answers
 * from the input's current properties, so showing or hiding the text takes effect at the next
 * query. Installing needs an existing GUI application object, because it creates a window.
 */
#include "app/images/secret_field_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace tervane::app {

namespace {

// TextInput.Normal: the text is shown as it is.
constexpr int kNormalEcho = 0;

// Offers no text interface for characters, cursor or selection: interface_cast() is not
// overridden, so text() is the way to the content. The factory builds it for a QQuickItem, which
// the cast in input() relies on.
class SecretFieldAccessible final : public QAccessibleObject {
public:
    explicit SecretFieldAccessible(QQuickItem *item) : QAccessibleObject(item) {}

    [[nodiscard]] QWindow *window() const override { return input()->window(); }

    // The nearest enclosing item that assistive tools see, else the window.
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = input()->window();
        QQuickItem *content = window ? window->contentItem() : nullptr;
        // Items without an accessible interface are skipped, and the content item, the root of the
        // scene, is left out in favour of the window itself.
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
        // The rectangle grows outward to whole pixels before it moves to screen coordinates: x
        // from 10.4 to 109.9 becomes 10 to 110, and a window at 200 puts the left edge at 210.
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
        case QAccessible::Value: {
            const QString text = input()->property("text").toString();
            if (!hidesText())
                return text;
            const QString mask = input()->property("passwordCharacter").toString();
            // The mask is repeated once per UTF-16 unit of the text: "abc" with "*" gives "***".
            return mask.isEmpty() ? QString() : mask.repeated(text.size());
        }
        default:
            return {};
        }
    }

private:
    [[nodiscard]] QQuickItem *input() const { return static_cast<QQuickItem *>(object()); }
    [[nodiscard]] bool hidesText() const { return input()->property("echoMode").toInt() != kNormalEcho; }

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

// Returning null leaves the object to the other factories, so unmarked inputs keep their usual
// interface. The marker must be a declared property: indexOfProperty() does not see dynamic ones.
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
    // The static initialiser runs once, so further calls add no second factory.
    static const bool installed = [] {
        // The factory installed last is asked first; the toolkit installs its own when the first
        // window is made, so one is made here before.
        { const QQuickWindow probe; }
        QAccessible::installFactory(secretFieldFactory);
        return true;
    }();
    (void)installed;
}

} // namespace tervane::app
