#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/enums/domain_enums.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tervane::domain {

// Proxies the user entered on this device. Device-side failures (a proxy not found, a password
// that could not be stored) are thrown to the caller.
class LocalProxyRepository {
public:
    virtual ~LocalProxyRepository() = default;

    virtual QCoro::Task<QList<LocalProxyModel>> fetchAll() = 0;
    virtual QCoro::Task<LocalProxyModel> create(LocalProxyModel proxy, QString password) = 0;
    virtual QCoro::Task<LocalProxyModel> update(LocalProxyModel proxy, QString password) = 0;
    virtual QCoro::Task<LocalProxyModel> updateEgressIdentity(QString countryCode, qint64 localId,
                                                              QString publicIp) = 0;
    // "delete" is a keyword in C++.
    virtual QCoro::Task<> deleteProxy(qint64 localId) = 0;
    virtual QCoro::Task<std::optional<QString>> fetchPassword(QString secretId) = 0;
    virtual QCoro::Task<std::optional<SelectedProxySource>> fetchSelectedSource() = 0;
    virtual QCoro::Task<bool> saveSelectedSource(SelectedProxySource source) = 0;
    virtual QCoro::Task<std::optional<qint64>> fetchSelectedId() = 0;
    // Nothing removes the choice.
    virtual QCoro::Task<bool> saveSelectedId(std::optional<qint64> localId) = 0;
};

} // namespace tervane::domain
