#pragma once

// Test doubles of the proxy state: repositories in memory behind the real use cases, and the world
// that joins them with a ProxyService on a fake clock.

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/vpn_engine.h"
#include "app/logic/session/session_service.h"
#include "app/logic/tests/fake_data_container.h"
#include "app/network/network_request_handler.h"
#include "domain/repositories/local_proxy_repository.h"
#include "domain/repositories/orders_repository.h"
#include "domain/repositories/proxy_repository.h"
#include "domain/tests/fake_session_repositories.h"
#include "shared/l10n/localization.h"
#include "tessel_singbox_client/platform/async/settable.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tervane::testing {

using namespace std::chrono_literals;
using app::ConnectFailure;
using app::ConnectionStatus;
using app::ConnectResult;
using app::ConnectSuccess;
using app::VpnEngine;

// A failure of the web API as the data layer reports it.
[[nodiscard]] shared::RemoteException serverFailure();

// A purchased proxy offering HTTP and SOCKS5 (and the flags given).
[[nodiscard]] domain::ProxyModel purchasedProxy(qint64 id, const QString &country = QStringLiteral("de"),
                                                bool vless = false, bool shadowsocks = false);
[[nodiscard]] domain::LocalProxyModel localProxy(qint64 id, const QString &host = QStringLiteral("192.0.2.5"));

// The proxy API in memory: proxies by status, canned answers, a journal of queries, and optional
// delays on the fake clock so a test can overtake a request.
class FakeProxyRepository final : public domain::ProxyRepository {
public:
    explicit FakeProxyRepository(std::shared_ptr<FakeClock> clock)
        : _clock(std::move(clock))
    {
    }

    QList<domain::ProxyModel> active;
    QList<domain::ProxyModel> other;
    QList<domain::MtProxyModel> mtProxies;
    QMap<qint64, qint64> traffic;
    QList<qint64> idChoices;
    QStringList ipChoices;
    std::optional<qint64> savedId;
    // Answers of the public-address service, one per lookup; none fails.
    std::deque<std::optional<domain::PublicIpInfoModel>> publicIps;
    // The answer of every lookup once those are used up; none fails.
    std::optional<domain::PublicIpInfoModel> laterPublicIp;
    // Enable-protocol answers by "<id>/<protocol>"; missing ones fail.
    QMap<QString, shared::Json> enableAnswers;
    bool failPages = false;
    bool failEdits = false;
    bool failTypeChanges = false;
    // Each fetch of proxies waits this long on the fake clock first.
    std::chrono::milliseconds pageDelay{0};
    std::chrono::milliseconds idsDelay{0};
    // Each change of a proxy's tags or allowed addresses waits this long on the fake clock first.
    std::chrono::milliseconds editDelay{0};

    QList<shared::Json> proxyQueries;
    QList<shared::Json> idsQueries;
    QList<QList<qint64>> trafficQueries;
    QList<shared::Json> typeChanges;
    QStringList enableRequests;
    QList<std::pair<shared::Json, qint64>> edits;
    QList<shared::Json> deletions;
    QList<qint64> savedIds;
    int publicIpLookups = 0;

    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::ProxyModel>>> fetchProxy(
        domain::QueryMap query) override;
    QCoro::Task<shared::Result<qint64>> fetchProxyCount(domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<qint64>>> fetchProxyIds(domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<QString>>> fetchProxyIps(domain::QueryMap query) override;
    QCoro::Task<shared::Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::MtProxyModel>>> fetchMtProxies(
        domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::PublicIpInfoModel>> fetchPublicIpInfo() override;
    QCoro::Task<shared::Result<shared::Json>> enableProtocol(qint64 proxyId, QString protocolName) override;
    QCoro::Task<shared::Result<bool>> changeTypeProxy(shared::Json changes) override;
    QCoro::Task<shared::Result<bool>> changeNotes(domain::BodyMap body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> putProxyTags(domain::BodyMap body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> deleteProxyTags(domain::QueryMap query) override;
    QCoro::Task<shared::Result<bool>> putProxyAccessIp(domain::BodyMap body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> deleteProxyAccessIp(domain::QueryMap query) override;
    QCoro::Task<shared::Result<std::optional<qint64>>> getIdSelectedProxy() override;
    QCoro::Task<shared::Result<bool>> putIdSelectedProxy(qint64 proxyId) override;

private:
    // An edit or a deletion, refused while failEdits holds; an edit waits its delay first.
    QCoro::Task<shared::Result<bool>> recordEdit(domain::BodyMap body, qint64 proxyId, std::chrono::milliseconds delay);
    QCoro::Task<shared::Result<bool>> recordDeletion(domain::QueryMap query);

    std::shared_ptr<FakeClock> _clock;
};

// Local proxies in memory; passwords by secret id.
class FakeLocalProxyRepository final : public domain::LocalProxyRepository {
public:
    QList<domain::LocalProxyModel> proxies;
    QMap<QString, QString> passwords;
    std::optional<qint64> selectedId;
    std::optional<domain::SelectedProxySource> selectedSource;
    QList<std::optional<qint64>> savedIds;
    QList<domain::SelectedProxySource> savedSources;
    QList<qint64> passwordReads;
    bool failEgress = false;
    qint64 nextId = 100;
    // The next password read answers only once this is set; later reads answer at once.
    std::shared_ptr<tessel::singbox::Settable<bool>> passwordGate;

    QCoro::Task<QList<domain::LocalProxyModel>> fetchAll() override
    {
        // A copy: co_return of a member would move it out.
        const QList<domain::LocalProxyModel> all = proxies;
        co_return all;
    }
    QCoro::Task<domain::LocalProxyModel> create(domain::LocalProxyModel proxy, QString password) override;
    QCoro::Task<domain::LocalProxyModel> update(domain::LocalProxyModel proxy, QString password) override;
    QCoro::Task<domain::LocalProxyModel> updateEgressIdentity(QString countryCode, qint64 localId,
                                                              QString publicIp) override;
    QCoro::Task<> deleteProxy(qint64 localId) override;
    QCoro::Task<std::optional<QString>> fetchPassword(QString secretId) override;
    QCoro::Task<std::optional<domain::SelectedProxySource>> fetchSelectedSource() override
    {
        const auto source = selectedSource;
        co_return source;
    }
    QCoro::Task<bool> saveSelectedSource(domain::SelectedProxySource source) override;
    QCoro::Task<std::optional<qint64>> fetchSelectedId() override
    {
        const auto id = selectedId;
        co_return id;
    }
    QCoro::Task<bool> saveSelectedId(std::optional<qint64> localId) override;
};

class FakeOrdersRepository final : public domain::OrdersRepository {
public:
    explicit FakeOrdersRepository(std::shared_ptr<FakeClock> clock)
        : _clock(std::move(clock))
    {
    }
    // Orders the server holds; a page is a slice of them.
    QList<domain::OrderModel> orders;
    bool fail = false;
    std::chrono::milliseconds delay{0};
    QList<shared::Json> queries;

    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::OrderModel>>> fetchOrders(
        domain::QueryMap query) override;

private:
    std::shared_ptr<FakeClock> _clock;
};

// The proxy side over in-memory repositories: the program's use cases and ProxyService, a session,
// a network request handler that records its snack bars, all on one fake clock. The container holds
// the fakes, so a test builds another service of the area the program's way.
class ProxyWorld {
public:
    ProxyWorld();
    ~ProxyWorld();

    void setSession(domain::SessionState state);
    // Runs the event loop and moves the fake clock until the task ends.
    template<typename T>
    T finish(QCoro::Task<T> task);
    void finish(QCoro::Task<> task);
    // Lets queued work run without moving the clock.
    void settle();

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeProxyRepository> proxies = std::make_shared<FakeProxyRepository>(clock);
    std::shared_ptr<FakeLocalProxyRepository> locals = std::make_shared<FakeLocalProxyRepository>();
    std::shared_ptr<FakeOrdersRepository> orders = std::make_shared<FakeOrdersRepository>(clock);
    std::shared_ptr<FakeSessionRepository> sessions = std::make_shared<FakeSessionRepository>();
    // The program's container over the repositories above (and a signed-out account's, and
    // settings that answer nothing, which the proxy side never reads).
    FakeDataContainer container;
    QStringList snackBars;
    // The services' request handler; its error snack bars land in snackBars.
    std::shared_ptr<app::NetworkRequestHandler> requests;
    app::ProxyBillingHooks billing;
    QList<shared::Json> renewals;
    // How long the billing answers a renewal, on the fake clock.
    std::chrono::milliseconds renewalDelay{0};
    QList<std::pair<shared::Json, qint64>> autorenewals;
    std::shared_ptr<app::SessionService> session;
    std::shared_ptr<app::ProxyService> service;
};

template<typename T>
T ProxyWorld::finish(QCoro::Task<T> task)
{
    return tervane::testing::runTaskOnClock(*clock, std::move(task));
}

} // namespace tervane::testing
