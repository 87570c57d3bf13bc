// The taps of the proxy details and notes screens: each starts its store action without waiting.
#include "app/logic/proxy/proxy_store.h"

#include "shared/async/spawn.h"

namespace tervane::app {

namespace {

constexpr int tagsKind = 0;

} // namespace

void ProxyStore::onTapSaveNotes()
{
    if (_isSavingNotes)
        return;
    shared::spawn(saveNotes());
}

void ProxyStore::chooseAutoRenewal(const domain::ProxyModel &proxy, int period)
{
    shared::spawn(setAutoRenewal(ProxyList{proxy}, period));
}

void ProxyStore::applyChips(int kind, const QVariantList &items)
{
    if (kind == tagsKind) {
        QList<domain::TagsModel> tags;
        for (const QVariant &item : items)
            tags << item.value<domain::TagsModel>();
        shared::spawn(putTags(tags));
        return;
    }
    QList<domain::AccessIpModel> addresses;
    for (const QVariant &item : items)
        addresses << item.value<domain::AccessIpModel>();
    shared::spawn(putAccessips(addresses));
}

void ProxyStore::removeChip(int kind, const QVariant &item)
{
    shared::spawn(_removeChip(kind, item));
}

QCoro::Task<> ProxyStore::_removeChip(int kind, QVariant item)
{
    QPointer<ProxyStore> self(this);
    qint64 id = 0;
    bool removed = false;
    if (kind == tagsKind) {
        const auto tag = item.value<domain::TagsModel>();
        id = tag.id;
        removed = co_await deleteTag(tag);
    } else {
        const auto address = item.value<domain::AccessIpModel>();
        id = address.id;
        removed = co_await deleteAccessip(address);
    }
    if (self && !_isDisposed)
        Q_EMIT chipRemoveFinished(kind, id, removed);
}

} // namespace tervane::app
