#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QWindow>

#include <optional>

namespace tervane::testing {

// One object of the accessibility tree as an assistive tool reads it.
struct AccessibleNode {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QAccessible::State state;
    // The value and, for text, the whole text through the text interface.
    QString value;
    QString text;
};

// Every visible accessible object of the window, depth first.
class AccessibleTree {
public:
    explicit AccessibleTree(QWindow *window) { collect(QAccessible::queryAccessibleInterface(window), 0); }

    [[nodiscard]] const QList<AccessibleNode> &nodes() const { return _nodes; }

    [[nodiscard]] std::optional<AccessibleNode> named(const QString &name) const
    {
        for (const auto &node : _nodes) {
            if (node.name == name)
                return node;
        }
        return std::nullopt;
    }

    // Whether any object shows `secret` in its name, value or text.
    [[nodiscard]] bool reveals(const QString &secret) const
    {
        for (const auto &node : _nodes) {
            if (node.name.contains(secret) || node.value.contains(secret) || node.text.contains(secret))
                return true;
        }
        return false;
    }

private:
    void collect(QAccessibleInterface *node, int depth)
    {
        if (node == nullptr || depth > 80)
            return;
        if (!node->state().invisible) {
            AccessibleNode entry{node->role(), node->text(QAccessible::Name), node->state(),
                                 node->text(QAccessible::Value), {}};
            if (auto *text = node->textInterface())
                entry.text = text->text(0, text->characterCount());
            _nodes << entry;
        }
        for (int i = 0; i < node->childCount(); ++i)
            collect(node->child(i), depth + 1);
    }

    QList<AccessibleNode> _nodes;
};

} // namespace tervane::testing
