#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/tests/fake_data_container.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "di/shell_providers.h"
#include "router/router.h"
#include "shared/l10n/localization.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/support/fake_clock.h"

#include <QTemporaryDir>

#include <memory>

namespace tervane::data {
class AppPreferences;
class ApiBaseUrlSwitcher;
class HttpClientBuilder;
} // namespace tervane::data

namespace tervane::domain {
class AuthRepository;
class ServerHealthRepository;
class SessionRepository;
} // namespace tervane::domain

namespace tervane::testing {

// The sign-in side of the program over the real data layer and a fake web API on loopback: the
// preferences in a temporary folder, one fake clock for every timeout, the router with the
// program's route table, and a network request handler whose snack bars reach the navigation.
// Its container holds the repositories, the program's use cases over them, the services below and
// the localisation, so a store factory builds the sign-in stores over it.
class SignInWorld {
public:
    explicit SignInWorld(shared::LocaleEnum locale = shared::LocaleEnum::en);
    ~SignInWorld();

    // What the store factories read: the container, the navigation, the router and the clock.
    [[nodiscard]] app::ShellWiring shellWiring();
    [[nodiscard]] QString location() const { return router->location(); }
    [[nodiscard]] QString snackBarText() { return navigation.snackBars()->text(); }
    [[nodiscard]] qsizetype requestsTo(const QString &path) const { return server->requestsTo(path).size(); }

    // A stored session as a sign-in leaves it: tokens, account and the signed-in state.
    // Runs the event loop until the predicate holds; the requests to the fake web API are answered
    // meanwhile. The limit only ends a broken test.
    static bool waitUntil(const std::function<bool()> &predicate);

    void storeSignedInSession();
    void storeAcceptedTerms();
    [[nodiscard]] QString storedAccessToken() const;
    [[nodiscard]] bool termsAccepted() const;

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeApiState> backend = std::make_shared<FakeApiState>();
    std::unique_ptr<FakeWebApi> server;
    shared::AppLocalizations l10n;

    std::shared_ptr<data::AppPreferences> preferences;
    std::shared_ptr<data::HttpClientBuilder> builder;
    std::shared_ptr<data::ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<domain::AuthRepository> authRepository;
    std::shared_ptr<domain::SessionRepository> sessionRepository;
    std::shared_ptr<domain::ServerHealthRepository> serverHealthRepository;
    FakeDataContainer container;

    std::unique_ptr<app::Router> router;
    app::NavigationService navigation{*clock};
    // The services' request handler: its snack bars reach the navigation.
    std::shared_ptr<app::NetworkRequestHandler> requests;
    std::shared_ptr<app::SessionService> session;
    std::shared_ptr<app::AuthService> auth;
    std::shared_ptr<app::MainService> main;

private:
    QTemporaryDir _directory;
};

} // namespace tervane::testing
