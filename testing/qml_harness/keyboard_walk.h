#pragma once

#include <QAccessible>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace tervane::testing {

// The name of a stop of the keyboard walk: its own objectName, or for the inner part of a control
// (a text field's input inside its box, a form row's tap area) the control's.
[[nodiscard]] inline QString stopName(QQuickItem *stop)
{
    for (QQuickItem *item = stop; item != nullptr; item = item->parentItem()) {
        const QString name = item->objectName();
        if (!name.isEmpty() && name != u"fieldInput" && name != u"fieldArea" && name != u"fieldBox"
            && name != u"blockCellTap")
            return name;
    }
    return QStringLiteral("<unnamed>");
}

[[nodiscard]] inline QStringList stopNames(const QList<QQuickItem *> &stops)
{
    QStringList names;
    for (QQuickItem *stop : stops)
        names << stopName(stop);
    return names;
}

// Whether the focused stop shows it: a control its ring, a text field its accent edge.
[[nodiscard]] inline bool showsFocus(QQuickItem *stop)
{
    if (auto *ring = stop->findChild<QQuickItem *>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly))
        return ring->isVisible() && ring->property("border").value<QObject *>()->property("width").toReal() >= 2;
    for (QQuickItem *item = stop; item != nullptr; item = item->parentItem()) {
        if (item->property("inputFocused").isValid())
            return item->property("inputFocused").toBool();
    }
    return false;
}

// Whether the stops go down the screen in reading order: each lies below the one before, or on
// the same line further right (items within `lineSlack` pixels of height count as one line).
[[nodiscard]] inline bool inReadingOrder(const QList<QQuickItem *> &stops, qreal lineSlack = 12)
{
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const QPointF before = stops[i - 1]->mapToScene({stops[i - 1]->width() / 2, stops[i - 1]->height() / 2});
        const QPointF here = stops[i]->mapToScene({stops[i]->width() / 2, stops[i]->height() / 2});
        const bool sameLine = qAbs(here.y() - before.y()) <= lineSlack;
        if (sameLine ? here.x() <= before.x() : here.y() < before.y())
            return false;
    }
    return true;
}

// The stops a screen reader cannot tell apart: not accessible, without a name, or without a role
// of their own (a bare client area); each entry names the stop and what it lacks.
[[nodiscard]] inline QStringList stopsWithoutNameOrRole(const QList<QQuickItem *> &stops)
{
    QStringList faults;
    for (QQuickItem *stop : stops) {
        const QString name = stopName(stop);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(stop);
        if (accessible == nullptr)
            faults << name + QStringLiteral(" is not accessible");
        else if (accessible->text(QAccessible::Name).isEmpty())
            faults << name + QStringLiteral(" has no name");
        else if (accessible->role() == QAccessible::NoRole || accessible->role() == QAccessible::Client)
            faults << name + QStringLiteral(" has no role of its own");
    }
    return faults;
}

} // namespace tervane::testing
