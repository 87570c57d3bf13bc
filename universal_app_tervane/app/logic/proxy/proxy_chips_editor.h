#pragma once

#include "domain/entities/proxy_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace tervane::app {

namespace proxy_chips {
Q_NAMESPACE

// What the chip editor edits on a purchased proxy.
enum class ProxyChipKind { tags, accessIps };
Q_ENUM_NS(ProxyChipKind)

} // namespace proxy_chips

using ProxyChipKind = proxy_chips::ProxyChipKind;

// The chosen list of the chip editor that edits a proxy's tags or allowed addresses. It starts as
// a copy of what the proxy carries; suggestions are added up to the limit (5 tags, 3 addresses).
// A chip the proxy already carries is removed on the server first (the view asks the proxy store
// and reports the answer); one picked in this editor goes at once.
class ProxyChipsEditor : public QObject {
    Q_OBJECT
    // A ProxyChipKind.
    Q_PROPERTY(int kind READ kindIndex WRITE setKindIndex NOTIFY kindChanged)
    Q_PROPERTY(int maxCount READ maxCount NOTIFY kindChanged)
    // Each chip as { id, value, foreground, background, item } where item is the TagsModel or
    // AccessIpModel value.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chosenChanged)
    Q_PROPERTY(int count READ count NOTIFY chosenChanged)
    Q_PROPERTY(bool isFull READ isFull NOTIFY chosenChanged)
public:
    explicit ProxyChipsEditor(QObject *parent = nullptr);

    [[nodiscard]] ProxyChipKind kind() const { return _kind; }
    void setKind(ProxyChipKind kind);
    [[nodiscard]] int kindIndex() const { return static_cast<int>(_kind); }
    void setKindIndex(int kind) { setKind(kind == 0 ? ProxyChipKind::tags : ProxyChipKind::accessIps); }
    [[nodiscard]] int maxCount() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] int count() const { return static_cast<int>(_chosen.size()); }
    [[nodiscard]] bool isFull() const { return count() >= maxCount(); }

    // Starts over from what the proxy carries.
    Q_INVOKABLE void start(const tervane::domain::ProxyModel &proxy);
    // Adds a suggestion (a TagsModel or AccessIpModel value); false when full or already chosen.
    Q_INVOKABLE bool choose(const QVariant &item);
    // Whether removing the chip must ask the server first: the proxy already carries it.
    [[nodiscard]] bool isCarried(qint64 id) const;
    // Drops the chip from the chosen list.
    void remove(qint64 id);
    // The server's answer to a removal: the chip goes only when it was removed there.
    void onServerRemoval(qint64 id, bool removed);
    // The same for the view, which holds a chip's id as text (a 64-bit id is no JavaScript number).
    Q_INVOKABLE [[nodiscard]] bool isCarried(const QString &id) const;
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void onServerRemoval(const QString &id, bool removed);
    // The chosen list as TagsModel or AccessIpModel values, for the store.
    Q_INVOKABLE [[nodiscard]] QVariantList chosenItems() const;
    // The chip that shows an item: the same shape as an entry of chips.
    Q_INVOKABLE [[nodiscard]] QVariantMap chipOf(const QVariant &item) const;

    Q_INVOKABLE [[nodiscard]] QString title(const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString limitNote(const QString &language) const;
    // Empty for tags.
    Q_INVOKABLE [[nodiscard]] QString warning(const QString &language) const;

Q_SIGNALS:
    void kindChanged();
    void chosenChanged();

private:
    [[nodiscard]] static qint64 idOf(const QVariant &item);

    ProxyChipKind _kind = ProxyChipKind::tags;
    QVariantList _chosen;
    QList<qint64> _carried;
};

} // namespace tervane::app
