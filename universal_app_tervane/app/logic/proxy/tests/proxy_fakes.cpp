/*
 * Answers the proxy, local proxy and order repositories from plain fields that a test fills, and
 * journals the calls so the test can check them. The paged fetches that can wait note their query
 * first, sleep on the shared fake clock, and only then read the failure flags and the data, so a
 * test can change either while a request is pending. Edits, deletions and type changes enter their
 * journals only once accepted. The world at the end puts the fakes in a container, builds the
 * session and proxy services from its use cases, and drives their tasks through the event loop and
 * the clock.
 */
#include "app/logic/proxy/tests/proxy_fakes.h"

#include "app/network/network_request_handler.h"
#include "app/shell/tests/recording_request_handler.h"
#include "app/shell/tests/shell_fakes.h"
#include "di/service_use_cases.h"
#include "testing/support/run_task.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <utility>

namespace tervane::testing {

using domain::PaginationResponseModel;
using shared::Json;

shared::RemoteException serverFailure()
{
    return shared::RemoteException(shared::RemoteExceptionKind::unknown);
}

domain::ProxyModel purchasedProxy(qint64 id, const QString &country, bool vless, bool shadowsocks)
{
    domain::ProxyModel proxy;
    proxy.id = id;
    proxy.ip = QStringLiteral("198.51.100.%1").arg(id % 250);
    proxy.countryId = country;
    // Both ports and the password are set because a proxy offers HTTP or SOCKS5 only with them. A
    // test withholds one protocol by setting its port to 0 on the result, and all of them by
    // clearing the password.
    proxy.portHttp = 3128;
    proxy.portSocks5 = 1080;
    proxy.username = QStringLiteral("user%1").arg(id);
    proxy.password = QStringLiteral("secret%1").arg(id);
    proxy.vlessEnabled = vless;
    proxy.shadowsocksEnabled = shadowsocks;
    return proxy;
}

domain::LocalProxyModel localProxy(qint64 id, const QString &host)
{
    domain::LocalProxyModel proxy;
    proxy.localId = id;
    proxy.name = QStringLiteral("Local %1").arg(id);
    proxy.host = host;
    proxy.port = 8080;
    proxy.protocol = shared::TypeProxyEnum::http;
    proxy.username = QStringLiteral("local%1").arg(id);
    // Has the same form as the ids create() hands out, and fetchPassword() reads the number after
    // the dash. No password is stored here: a test that needs one puts it into the repository's
    // passwords under this key.
    proxy.secretId = QStringLiteral("secret-%1").arg(id);
    return proxy;
}

namespace {

template<typename T>
PaginationResponseModel<T> slice(const QList<T> &all, const Json &query)
{
    // A query without paging keys gets the first 100 items. An offset at or past the end gives an
    // empty page, not an error.
    const int offset = query.value("offset", 0);
    const int limit = query.value("limit", 100);
    PaginationResponseModel<T> page;
    page.items = all.mid(offset, limit);
    // A full page claims a successor even when nothing follows. With 100 items and a limit of 100,
    // offset 0 answers true and offset 100 gives an empty page and false, so a caller needs one
    // more request to learn the end.
    page.hasMore = page.items.size() == limit;
    return page;
}

} // namespace

QCoro::Task<shared::Result<PaginationResponseModel<domain::ProxyModel>>> FakeProxyRepository::fetchProxy(
    domain::QueryMap query)
{
    // Noted before the sleep, so a test sees the query while its answer is still on the way.
    proxyQueries << query;
    if (pageDelay.count() > 0)
        co_await _clock->sleep(pageDelay);
    if (failPages)
        co_return shared::failure(serverFailure());
    // A missing status counts as active, and every other value, such as expired, answers from the
    // one list `other`.
    QList<domain::ProxyModel> source = query.value("status", std::string("active")) == "active" ? active : other;
    if (query.contains("id")) {
        const qint64 id = query["id"].get<qint64>();
        // Narrows within the list the status picked: an active proxy asked for by id under another
        // status is not found.
        source.removeIf([id](const domain::ProxyModel &proxy) { return proxy.id != id; });
    }
    if (query.contains("ids")) {
        QList<qint64> ids;
        for (const auto &id : query["ids"])
            ids << id.get<qint64>();
        // A list of ids overrides both the status and a single id, since the source is built
        // afresh from the two lists. Active proxies come first in the answer, whatever the order
        // of the ids.
        source = active + other;
        source.removeIf([&ids](const domain::ProxyModel &proxy) { return !ids.contains(proxy.id); });
    }
    co_return slice(source, query);
}

QCoro::Task<shared::Result<qint64>> FakeProxyRepository::fetchProxyCount(domain::QueryMap)
{
    // The query is ignored: the count is that of the active list even if a filter was sent.
    co_return static_cast<qint64>(active.size());
}

QCoro::Task<shared::Result<PaginationResponseModel<qint64>>> FakeProxyRepository::fetchProxyIds(domain::QueryMap query)
{
    idsQueries << query;
    if (idsDelay.count() > 0)
        co_await _clock->sleep(idsDelay);
    co_return slice(idChoices, query);
}

QCoro::Task<shared::Result<PaginationResponseModel<QString>>> FakeProxyRepository::fetchProxyIps(domain::QueryMap query)
{
    co_return slice(QList<QString>(ipChoices), query);
}

QCoro::Task<shared::Result<QMap<qint64, qint64>>> FakeProxyRepository::fetchTodaysTraffic(QList<qint64> proxyIds)
{
    trafficQueries << proxyIds;
    // The whole map is answered whatever ids were asked, so an id that the test left out reaches
    // the caller with no entry. The local copy keeps `traffic` filled for the next call.
    const QMap<qint64, qint64> answer = traffic;
    co_return answer;
}

QCoro::Task<shared::Result<PaginationResponseModel<domain::MtProxyModel>>> FakeProxyRepository::fetchMtProxies(
    domain::QueryMap query)
{
    co_return slice(mtProxies, query);
}

QCoro::Task<shared::Result<domain::PublicIpInfoModel>> FakeProxyRepository::fetchPublicIpInfo()
{
    ++publicIpLookups;
    std::optional<domain::PublicIpInfoModel> answer = laterPublicIp;
    // An empty entry is used up like any other and makes that lookup fail. With {none, A} queued
    // and no later answer set, three lookups give a failure, A, and a failure again.
    if (!publicIps.empty()) {
        answer = publicIps.front();
        publicIps.pop_front();
    }
    if (!answer)
        co_return shared::failure(serverFailure());
    co_return *answer;
}

QCoro::Task<shared::Result<Json>> FakeProxyRepository::enableProtocol(qint64 proxyId, QString protocolName)
{
    const QString key = QString::number(proxyId) + QLatin1Char('/') + protocolName;
    // The key, such as "7/vless", is noted before the answer is looked up, so refused requests are
    // in the journal too.
    enableRequests << key;
    if (!enableAnswers.contains(key))
        co_return shared::failure(serverFailure());
    co_return enableAnswers.value(key);
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::changeTypeProxy(Json changes)
{
    if (failTypeChanges)
        co_return shared::failure(serverFailure());
    typeChanges << changes;
    co_return true;
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::changeNotes(domain::BodyMap body, qint64 proxyId)
{
    // Notes pass a zero delay, so editDelay holds back tags and access addresses but not this. The
    // function is no coroutine itself: it hands on the task of recordEdit, which keeps its own
    // copies of the arguments across a sleep.
    return recordEdit(std::move(body), proxyId, std::chrono::milliseconds(0));
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::putProxyTags(domain::BodyMap body, qint64 proxyId)
{
    return recordEdit(std::move(body), proxyId, editDelay);
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::deleteProxyTags(domain::QueryMap query)
{
    return recordDeletion(std::move(query));
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::putProxyAccessIp(domain::BodyMap body, qint64 proxyId)
{
    return recordEdit(std::move(body), proxyId, editDelay);
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::deleteProxyAccessIp(domain::QueryMap query)
{
    return recordDeletion(std::move(query));
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::recordEdit(domain::BodyMap body, qint64 proxyId,
                                                                  std::chrono::milliseconds delay)
{
    if (delay.count() > 0)
        co_await _clock->sleep(delay);
    // Checked after the sleep, so a test can start an edit and still turn it into a refusal while
    // it waits.
    if (failEdits)
        co_return shared::failure(serverFailure());
    edits.push_back({body, proxyId});
    co_return true;
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::recordDeletion(domain::QueryMap query)
{
    if (failEdits)
        co_return shared::failure(serverFailure());
    deletions << query;
    co_return true;
}

QCoro::Task<shared::Result<std::optional<qint64>>> FakeProxyRepository::getIdSelectedProxy()
{
    const std::optional<qint64> id = savedId;
    co_return id;
}

QCoro::Task<shared::Result<bool>> FakeProxyRepository::putIdSelectedProxy(qint64 proxyId)
{
    savedIds << proxyId;
    // The journal keeps each save, while this value is what getIdSelectedProxy() answers next, so
    // a second start of the service sees the choice.
    savedId = proxyId;
    co_return true;
}

QCoro::Task<domain::LocalProxyModel> FakeLocalProxyRepository::create(domain::LocalProxyModel proxy, QString password)
{
    // The id the caller passed is replaced. Numbering starts at 100, so the first created proxy is
    // 100 with secret id "secret-100", clear of the small ids tests usually seed by hand.
    proxy.localId = nextId++;
    proxy.secretId = QStringLiteral("secret-%1").arg(proxy.localId);
    passwords.insert(proxy.secretId, password);
    proxies << proxy;
    co_return proxy;
}

QCoro::Task<domain::LocalProxyModel> FakeLocalProxyRepository::update(domain::LocalProxyModel proxy, QString password)
{
    for (auto &stored : proxies) {
        if (stored.localId == proxy.localId) {
            stored = proxy;
            // The password goes under the secret id of the new record, not of the one it replaces,
            // so a caller must carry the stored secret id over.
            passwords.insert(proxy.secretId, password);
            co_return proxy;
        }
    }
    throw std::runtime_error("Local proxy was not found");
}

QCoro::Task<domain::LocalProxyModel> FakeLocalProxyRepository::updateEgressIdentity(QString countryCode, qint64 localId,
                                                                                    QString publicIp)
{
    // Throws the same error as an unknown id, so a caller cannot tell the two apart. This
    // repository reports failure by exception, where the web ones return a failed result.
    if (failEgress)
        throw std::runtime_error("Local proxy was not found");
    for (auto &stored : proxies) {
        if (stored.localId == localId) {
            stored.countryCode = countryCode;
            stored.publicIp = publicIp;
            const domain::LocalProxyModel updated = stored;
            co_return updated;
        }
    }
    throw std::runtime_error("Local proxy was not found");
}

QCoro::Task<> FakeLocalProxyRepository::deleteProxy(qint64 localId)
{
    proxies.removeIf([localId](const domain::LocalProxyModel &proxy) { return proxy.localId == localId; });
    co_return;
}

QCoro::Task<std::optional<QString>> FakeLocalProxyRepository::fetchPassword(QString secretId)
{
    // Takes the number after the first dash: "secret-100" is noted as 100. A secret id without a
    // number there is noted as 0.
    passwordReads << secretId.section(QLatin1Char('-'), 1).toLongLong();
    // The gate is taken out before the wait, so a second read that starts meanwhile goes straight
    // through. The local pointer keeps the gate alive while this read is suspended.
    if (const auto gate = std::exchange(passwordGate, nullptr))
        co_await gate->wait();
    if (!passwords.contains(secretId))
        co_return std::nullopt;
    co_return passwords.value(secretId);
}

QCoro::Task<bool> FakeLocalProxyRepository::saveSelectedSource(domain::SelectedProxySource source)
{
    savedSources << source;
    selectedSource = source;
    co_return true;
}

QCoro::Task<bool> FakeLocalProxyRepository::saveSelectedId(std::optional<qint64> localId)
{
    savedIds << localId;
    selectedId = localId;
    co_return true;
}

QCoro::Task<shared::Result<PaginationResponseModel<domain::OrderModel>>> FakeOrdersRepository::fetchOrders(
    domain::QueryMap query)
{
    queries << query;
    if (delay.count() > 0)
        co_await _clock->sleep(delay);
    if (fail)
        co_return shared::failure(serverFailure());
    co_return slice(orders, query);
}

ProxyWorld::ProxyWorld()
{
    requests = recordingRequestHandler(clock.get(), snackBars);
    // The hooks capture the world by pointer, and a lambda coroutine reads its captures from the
    // closure, not from its own frame. Both the world and the closure must therefore outlive a
    // renewal that is still waiting.
    billing.renewProxies = [this](Json body) -> QCoro::Task<bool> {
        renewals << body;
        if (renewalDelay.count() > 0)
            co_await clock->sleep(renewalDelay);
        co_return true;
    };
    billing.autorenewProxy = [this](Json body, qint64 id) -> QCoro::Task<bool> {
        autorenewals.push_back({body, id});
        co_return true;
    };
    billing.autorenewProxies = [this](Json body) -> QCoro::Task<bool> {
        // Id 0 marks a request for several proxies, whose ids are in the body; the single form
        // above records the real id.
        autorenewals.push_back({body, 0});
        co_return true;
    };
    container.registerSingleton<domain::ProxyRepository>(proxies);
    container.registerSingleton<domain::LocalProxyRepository>(locals);
    container.registerSingleton<domain::OrdersRepository>(orders);
    container.registerSingleton<domain::SessionRepository>(sessions);
    container.registerSingleton<domain::AuthRepository>(std::make_shared<FakeAuthRepository>());
    container.registerSingleton<domain::SettingsRepository>(std::make_shared<FaqOnlySettingsRepository>());
    // Order matters from here: the use cases are built from the container, so the repositories
    // must be registered first, and ProxyService takes the request handler and the billing hooks,
    // so both must be filled in by now.
    session = std::make_shared<app::SessionService>(app::sessionServiceUseCases(container));
    service = std::make_shared<app::ProxyService>(requests, app::proxyServiceUseCases(container), clock, billing);
    container.registerSingleton<app::SessionService>(session);
    container.registerSingleton<app::ProxyService>(service);
}

ProxyWorld::~ProxyWorld()
{
    settle();
    // Fake answers and sleeps the test left waiting end now, while the fakes are still here.
    clock->runOut();
}

void ProxyWorld::setSession(domain::SessionState state)
{
    switch (state) {
    case domain::SessionState::guest:
        runTask(session->enterGuestMode());
        break;
    case domain::SessionState::authenticated:
        runTask(session->setAuthenticated());
        break;
    case domain::SessionState::unauthorized:
        runTask(session->setUnauthorized());
        break;
    }
}

void ProxyWorld::settle()
{
    // One pass may queue work for the next, as when a finished task resumes its caller, hence
    // several rounds. The count is a bound: a longer chain could still have work queued
    // afterwards.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ProxyWorld::finish(QCoro::Task<> task)
{
    runTaskOnClock(*clock, std::move(task));
}

} // namespace tervane::testing

#include "moc_proxy_fakes.cpp"
