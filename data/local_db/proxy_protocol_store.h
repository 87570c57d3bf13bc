#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tervane::data {

// The protocol the user chose on this device for one purchased proxy: the proxy's id and the
// chosen protocol's label ("HTTP", "SOCKS5", "Shadowsocks", "VLESS", "Not selected").
struct ProxyProtocolChoice {
    qint64 proxyId = 0;
    QString type;

    friend bool operator==(const ProxyProtocolChoice &, const ProxyProtocolChoice &) = default;
};

// Where the per-proxy protocol choices live; the server knows nothing of them. The local
// database implements it; failures are thrown.
class ProxyProtocolStore {
public:
    virtual ~ProxyProtocolStore() = default;

    // Inserts the proxy's record or replaces its text.
    virtual QCoro::Task<> saveProxyType(qint64 proxyId, QString type) = 0;
    // Every record, read at once.
    virtual QCoro::Task<QList<ProxyProtocolChoice>> getAllProxyTypes() = 0;
    virtual QCoro::Task<> deleteAllProxyTypes() = 0;
};

// A store held in memory: for tests and for runs without a local database. The work is done in
// plain functions; the coroutines only hand back their results.
class InMemoryProxyProtocolStore final : public ProxyProtocolStore {
public:
    QCoro::Task<> saveProxyType(qint64 proxyId, QString type) override
    {
        save(proxyId, type);
        co_return;
    }

    // A copy: g++ 12 moves a member named in co_return out of the object.
    QCoro::Task<QList<ProxyProtocolChoice>> getAllProxyTypes() override
    {
        QList<ProxyProtocolChoice> choices = _choices;
        co_return choices;
    }

    QCoro::Task<> deleteAllProxyTypes() override
    {
        _choices.clear();
        co_return;
    }

    [[nodiscard]] const QList<ProxyProtocolChoice> &choices() const { return _choices; }

private:
    void save(qint64 proxyId, const QString &type)
    {
        for (auto &choice : _choices) {
            if (choice.proxyId == proxyId) {
                choice.type = type;
                return;
            }
        }
        _choices.append(ProxyProtocolChoice{.proxyId = proxyId, .type = type});
    }

    QList<ProxyProtocolChoice> _choices;
};

} // namespace tervane::data
