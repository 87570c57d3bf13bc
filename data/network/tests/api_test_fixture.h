#pragma once

#include "data/network/api_base_url_switcher.h"
#include "data/network/app_server_api_clients.h"
#include "data/network/http_client_builder.h"
#include "data/preferences/app_preferences.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/exceptions/remote_exception.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tervane::testing {

// Fake web API servers of one back end on loopback, a client side that trusts their certificate,
// one fake clock for every timeout and delay, and preferences in a temporary folder.
class ApiTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A started server with the default routes and the test routes below, sharing the back end.
    FakeWebApi &addServer();
    // Makes these servers the flavour's base URLs, in this order.
    void useServers(const std::vector<FakeWebApi *> &list);

    // Stores a session as a sign-in would: a valid access token, e-mail and password.
    void signIn();

    enum class Session { none, signedIn };
    // Starts `count` servers and makes them the flavour's base URLs in that order; signs in when
    // the session says so.
    std::vector<FakeWebApi *> startServers(int count, Session session);
    // A client of the signed-in API (failover, re-login on 401, access token).
    [[nodiscard]] std::unique_ptr<data::ProxyAppServerApiClient> makeTokenClient();

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeApiState> backend = std::make_shared<FakeApiState>();
    // The clients' flavour: production unless a test switches it.
    std::shared_ptr<shared::RuntimeFlavor> flavor = std::make_shared<shared::RuntimeFlavor>(shared::Flavor::production);
    std::shared_ptr<data::HttpClientBuilder> builder;
    std::shared_ptr<data::ApiBaseUrlSwitcher> switcher = std::make_shared<data::ApiBaseUrlSwitcher>(flavor);
    std::shared_ptr<data::AppPreferences> preferences;
    std::vector<std::unique_ptr<FakeWebApi>> servers;

    // The file the preferences are kept in.
    [[nodiscard]] QString preferencesFile() const { return _directory.filePath(QStringLiteral("preferences.json")); }

private:
    QTemporaryDir _directory;
};

// One server as the flavour's only base URL, with a stored session when the test asks for one.
class OneServerFixture : public ApiTestFixture {
protected:
    explicit OneServerFixture(Session session = Session::none)
        : _session(session)
    {
    }

    void SetUp() override;

    FakeWebApi *server = nullptr;

private:
    Session _session;
};

// Two servers as the flavour's base URLs, the primary first and its fallback second.
class TwoServerFixture : public ApiTestFixture {
protected:
    explicit TwoServerFixture(Session session = Session::none)
        : _session(session)
    {
    }

    void SetUp() override;

    FakeWebApi *primary = nullptr;
    FakeWebApi *fallback = nullptr;

private:
    Session _session;
};

// A JSON object with its keys in the order given (a query or a body as a caller builds it).
[[nodiscard]] shared::Json jsonObject(std::initializer_list<std::pair<const char *, shared::Json>> fields);

// Test routes on every server: GET "/probe" (bearer) answers {"port": <server port>},
// POST "/echo" (bearer) answers the request as it came, GET "/items" answers a list.
void registerTestRoutes(FakeWebApi &api);

// The RemoteException a task ends with; fails the test when it succeeds or throws anything else.
template<typename T>
shared::RemoteException remoteFailure(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const shared::RemoteException &exception) {
        return exception;
    } catch (const std::exception &other) {
        ADD_FAILURE() << "unexpected exception: " << other.what();
        return shared::RemoteException(shared::RemoteExceptionKind::unknown);
    }
    ADD_FAILURE() << "the request succeeded";
    return shared::RemoteException(shared::RemoteExceptionKind::unknown);
}

} // namespace tervane::testing
