#pragma once

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>

namespace tervane::testing {

// Every text an assistive tool can read anywhere in a window, hidden objects included: the name,
// description, help, value and whole text of the interface of every item of the item tree (shown
// or not, enabled or not) and of every object of the interface tree under the window. A tool may
// read an invisible object as well as a visible one, so a secret must be in none of them.
class AccessibleTexts {
public:
    explicit AccessibleTexts(QQuickWindow *window)
    {
        if (window == nullptr)
            return;
        collectItems(window->contentItem());
        collectInterface(QAccessible::queryAccessibleInterface(window), 0);
    }

    // The texts that contain `secret`, each with the role of the object that gives it away.
    [[nodiscard]] QStringList holding(const QString &secret) const
    {
        QStringList found;
        for (const QString &text : _texts) {
            if (text.contains(secret))
                found << text;
        }
        return found;
    }

    // How many objects were read: a walk that found nothing proves nothing.
    [[nodiscard]] int objectCount() const { return static_cast<int>(_seen.size()); }

private:
    void collectItems(QQuickItem *item)
    {
        if (item == nullptr)
            return;
        collectInterface(QAccessible::queryAccessibleInterface(item), 0);
        for (QQuickItem *child : item->childItems())
            collectItems(child);
    }

    void collectInterface(QAccessibleInterface *node, int depth)
    {
        if (node == nullptr || !node->isValid() || depth > 100 || _seen.contains(node))
            return;
        _seen.insert(node);
        const QString role = QStringLiteral("role %1: ").arg(static_cast<int>(node->role()));
        for (const QAccessible::Text kind :
             {QAccessible::Name, QAccessible::Description, QAccessible::Help, QAccessible::Value}) {
            const QString text = node->text(kind);
            if (!text.isEmpty())
                _texts << role + text;
        }
        if (QAccessibleTextInterface *text = node->textInterface()) {
            const QString whole = text->text(0, text->characterCount());
            if (!whole.isEmpty())
                _texts << role + whole;
        }
        if (QAccessibleValueInterface *value = node->valueInterface()) {
            const QString current = value->currentValue().toString();
            if (!current.isEmpty())
                _texts << role + current;
        }
        for (int index = 0; index < node->childCount(); ++index)
            collectInterface(node->child(index), depth + 1);
    }

    QSet<QAccessibleInterface *> _seen;
    QStringList _texts;
};

} // namespace tervane::testing
