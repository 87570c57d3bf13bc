/*
 * Keeps the open sheets and dialogs as rows of a list model, the newest in the last row. Every way
 * of closing one ends in close, which removes the row, tells the views and only then runs the
 * opener's callback. Rows move up when an older overlay goes, so callers hold the id that open
 * returns, not a row.
 */
#include "app/navigation/overlay_model.h"

#include <QQmlComponent>

namespace tervane::app {

QString kindName(OverlayModel::Kind kind)
{
    switch (kind) {
    case OverlayModel::Kind::dialog:
        return QStringLiteral("dialog");
    case OverlayModel::Kind::panelSheet:
        return QStringLiteral("panelSheet");
    case OverlayModel::Kind::windowSheet:
        return QStringLiteral("windowSheet");
    case OverlayModel::Kind::bottomSheet:
        break;
    }
    // Serves bottomSheet, which breaks out of the switch, and also a value outside the enum.
    return QStringLiteral("bottomSheet");
}

OverlayModel::OverlayModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int OverlayModel::open(OverlayContent content, Options options, OnClosed onClosed)
{
    // Ids start at 1 and are not handed out again, so a late close with an old id finds nothing
    // and cannot hit a newer overlay.
    const int id = _nextId++;
    // The new row's index equals the count before the insertion: with two overlays open, row 2 is
    // added.
    beginInsertRows({}, count(), count());
    _items.append(Item{id, std::move(content), options, std::move(onClosed)});
    endInsertRows();
    Q_EMIT countChanged();
    return id;
}

bool OverlayModel::close(int id, const QVariant &result)
{
    for (qsizetype row = 0; row < _items.size(); ++row) {
        if (_items[row].id != id)
            continue;
        beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
        // Taking the item out of the list keeps its callback alive while it runs, and a nested
        // close of the same id returns false, so the callback runs once.
        Item item = _items.takeAt(row);
        endRemoveRows();
        Q_EMIT countChanged();
        // The callback may open the next overlay, so it runs once this one is gone.
        if (item.onClosed)
            item.onClosed(result);
        // The search must end here, since the callback may have changed the list being walked.
        return true;
    }
    return false;
}

bool OverlayModel::closeTop(const QVariant &result)
{
    return !_items.isEmpty() && close(_items.last().id, result);
}

bool OverlayModel::dismiss(int id)
{
    for (const auto &item : std::as_const(_items)) {
        // Returning at once keeps the loop from going on over a list that close has just changed.
        if (item.id == id)
            return item.options.barrierDismissible && close(id);
    }
    return false;
}

void OverlayModel::clear()
{
    // Asks for the newest overlay afresh each round, so one opened by a closing overlay's callback
    // is closed as well.
    while (closeTop()) {
    }
}

bool OverlayModel::isOpen(int id) const
{
    return std::any_of(_items.cbegin(), _items.cend(), [id](const Item &item) { return item.id == id; });
}

int OverlayModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant OverlayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Item &item = _items[index.row()];
    switch (role) {
    case IdRole:
        return item.id;
    case KindRole:
        return kindName(item.options.kind);
    case ComponentRole:
        return QVariant::fromValue(item.content.component);
    case UrlRole:
        return item.content.url.toString();
    case PropertiesRole:
        return item.content.properties;
    case BarrierDismissibleRole:
        return item.options.barrierDismissible;
    case BarrierColorRole:
        return item.options.barrierColor;
    default:
        return {};
    }
}

QHash<int, QByteArray> OverlayModel::roleNames() const
{
    return {
        {IdRole, "overlayId"},
        {KindRole, "kind"},
        {ComponentRole, "contentComponent"},
        {UrlRole, "contentUrl"},
        {PropertiesRole, "contentProperties"},
        {BarrierDismissibleRole, "barrierDismissible"},
        {BarrierColorRole, "barrierColor"},
    };
}

} // namespace tervane::app

#include "moc_overlay_model.cpp"
