#pragma once

#include "data/local_db/local_entities.h"
#include "data/local_db/proxy_protocol_store.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tervane::data {

class ObjectStore;

// The only user of the local object database: the protocol chosen per purchased proxy, the
// traffic counted per traffic key with the one checkpoint of the core's counter, and the local
// proxies. Database errors are thrown to the caller (LocalDatabaseException). The asynchronous
// operations do their work at once; they are tasks so that callers need not know that.
class AppDatabase final : public ProxyProtocolStore {
public:
    explicit AppDatabase(std::shared_ptr<ObjectStore> store);

    // Protocol choices (ProxyLocalState): the record id is the proxy id, so a save replaces.
    QCoro::Task<> saveProxyType(qint64 proxyId, QString type) override;
    QCoro::Task<QList<ProxyProtocolChoice>> getAllProxyTypes() override;
    QCoro::Task<> deleteAllProxyTypes() override;

    // Replaces the key's traffic total and moves the checkpoint (id 1) to the key and counter,
    // both in one transaction: a total is never stored without the counter it was read at.
    QCoro::Task<> saveProxyTraffic(qint64 downloadedBytes, qint64 singboxDownloadedBytes, QString trafficKey);
    QCoro::Task<std::optional<ProxyTrafficCheckpointLocal>> getProxyTrafficCheckpoint();
    QCoro::Task<> clearProxyTrafficCheckpoint();
    QCoro::Task<QList<ProxyTrafficLocal>> getAllProxyTraffic();

    // Inserts (id 0) or replaces the record; a new record gets its assigned id. Returns the id.
    qint64 saveLocalProxy(LocalProxyLocal &proxy);
    // Inserts a new record that already names its password key, which depends on the id the
    // database assigns: insert and naming are one transaction, so no record exists without it.
    qint64 insertLocalProxy(LocalProxyLocal &proxy, const std::function<QString(qint64 id)> &secretIdFor);
    // Takes the id of a local proxy not stored yet, for good: its password can be written under
    // that id before the record is saved with it.
    [[nodiscard]] qint64 reserveLocalProxyId();
    [[nodiscard]] std::optional<LocalProxyLocal> getLocalProxy(qint64 id);
    // Whether a record was removed.
    bool deleteLocalProxy(qint64 id);
    // Oldest createdAt first; equal times in the order they were added.
    [[nodiscard]] QList<LocalProxyLocal> getAllLocalProxies();

    [[nodiscard]] const std::shared_ptr<ObjectStore> &store() const { return _store; }

private:
    void putProxyType(qint64 proxyId, const QString &type);
    void putProxyTraffic(qint64 downloadedBytes, qint64 singboxDownloadedBytes, const QString &trafficKey);

    std::shared_ptr<ObjectStore> _store;
};

} // namespace tervane::data
