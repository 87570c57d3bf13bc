#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "data/preferences/app_preferences.h"
#include "shared/l10n/localization.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/wire_proxy.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_test.h"
#include "vpn/traffic/vpn_traffic_service.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <type_traits>

namespace tervane::testing {

// An own proxy as the form saves it (HTTP with credentials unless changed).
inline domain::LocalProxyModel ownProxy(int n, const QString &host = QStringLiteral("192.0.2.5"))
{
    return newOwnProxy({.name = QStringLiteral("Local %1").arg(n),
                        .host = host,
                        .port = 8080,
                        .protocol = shared::TypeProxyEnum::http,
                        .username = QStringLiteral("local%1").arg(n)},
                       QStringLiteral("2026-01-05T10:00:00.000Z"));
}

// The connect tab's store as the program's factory makes it, over the program's container, the
// fake web API (the account's proxies, the public-address service, the balance) and the test
// daemon (every outcome of the VPN). One world per test; each table case is a test of its own.
class ProxyStoreWorldTest : public ProgramTest {
protected:
    void TearDown() override
    {
        if (store && store->isDisposed()) {
            // Disposed by the test: only its object is left to drop.
            store.reset();
        }
        closeWorld();
    }

    // Starts the program with these active proxies on the account in place of the sample ones.
    void open(const QList<shared::Json> &active, const std::function<void(FakeWebApi &)> &more = {})
    {
        ASSERT_NO_FATAL_FAILURE(openWorld([&](FakeWebApi &server) {
            auto &area = server.state().area<FakeProxyArea>();
            area.proxies.clear();
            for (const auto &proxy : active)
                area.proxies.append({QStringLiteral("active"), proxy});
            area.todaysTraffic.clear();
            if (more)
                more(server);
        }));
        // The public-address service answers as the test scripts it; the last answer repeats.
        api.route(QStringLiteral("GET"), QStringLiteral("ip-info"), [this](const FakeRequest &) {
            ++addressLookups;
            const auto [ip, country] = publicAddresses.size() > 1 ? publicAddresses.front() : publicAddresses.back();
            if (publicAddresses.size() > 1)
                publicAddresses.pop_front();
            return FakeResponse::json({{"ip", ip.toStdString()}, {"country_code", country.toStdString()}});
        });
        startProgram();
    }

    // Guest mode with its own proxies only.
    void enterGuest() { ASSERT_NO_FATAL_FAILURE(enterAsGuest()); }

    domain::LocalProxyModel addOwn(const domain::LocalProxyModel &proxy,
                                   const QString &password = QStringLiteral("local-password"))
    {
        return finish(service()->createLocalProxy(proxy, password));
    }
    // The stored passwords of the own proxies are gone (as when the keyring lost them).
    void losePasswords()
    {
        const auto preferences = locator().get<data::AppPreferences>();
        for (const auto &key : preferences->localProxySecretKeys())
            ASSERT_TRUE(finish(preferences->removeLocalProxySecret(key)));
        ASSERT_TRUE(preferences->localProxySecretKeys().isEmpty());
    }

    // The purchased proxy as the loaded list has it.
    [[nodiscard]] domain::ProxyModel listed(qint64 id)
    {
        for (const auto &proxy : service()->proxyList()) {
            if (proxy.id == id)
                return proxy;
        }
        ADD_FAILURE() << "proxy " << id << " is not listed";
        return {};
    }
    [[nodiscard]] domain::LocalProxyModel own(int index) { return service()->localProxyList().at(index); }

    // Makes the store and lets its start (the check whether a VPN runs) run out.
    void buildStore()
    {
        makeStore();
        settle();
    }
    // The account with the `active` purchased proxies signed in, and the store built.
    void openSignedInStore(const QList<shared::Json> &active, const std::function<void(FakeWebApi &)> &more = {})
    {
        ASSERT_NO_FATAL_FAILURE(open(active, more));
        ASSERT_NO_FATAL_FAILURE(signIn());
        buildStore();
    }

    // Ends the store as its shell does (the VPN keeps running); the object stays for the test.
    void disposeStore()
    {
        app::disposeProxyStore(shellWiring(), *store);
        settle();
    }

    // Handles what has arrived and what it set going, without moving the clock.
    void settle()
    {
        for (int round = 0; round < 3; ++round)
            waitForAnswers(*clock);
    }

    // Connects and, unless asked not to, lets the first latency test run out.
    void connect(bool endLatencyTest = true)
    {
        finish(store->onTapMainButtonAsync());
        ASSERT_EQ(store->stateProxy(), shared::StateProxy::on) << store->connectErrorMessage().toStdString();
        if (endLatencyTest) {
            ASSERT_TRUE(drive(*clock, [&] { return !store->isTestingLatency(); }));
            settle();
        }
    }

    // A VPN runs before the store is made: an earlier store connected it and was dropped.
    void runVpnFromAnEarlierStore()
    {
        buildStore();
        ASSERT_NO_FATAL_FAILURE(connect());
        dropStore();
    }

    // Runs the task and waits for the daemon's answers it started.
    template<typename T>
    T run(QCoro::Task<T> task)
    {
        if constexpr (std::is_void_v<T>) {
            finish(std::move(task));
            settle();
        } else {
            T value = finish(std::move(task));
            settle();
            return value;
        }
    }

    void setLocale(shared::LocaleEnum locale)
    {
        locator().get<shared::LocalizationService>()->setLocalizations(shared::AppLocalizations(locale));
    }
    void setDefaultProtocol(shared::TypeProxyEnum protocol)
    {
        (void)finish(locator().get<app::SettingsService>()->changeProtocol(protocol));
        settle();
    }

    // Holds the daemon's answer to these calls until release(): a connect, disconnect or switch
    // stays on its way meanwhile.
    void hold(const QStringList &methods, shared::Json knobs = shared::Json::object())
    {
        shared::Json held = shared::Json::array();
        for (const auto &method : methods)
            held.push_back(method.toStdString());
        knobs["hold"] = held;
        heldKnobs = knobs;
        daemon.setKnobs(knobs);
    }
    void release()
    {
        heldKnobs.erase("hold");
        daemon.setKnobs(heldKnobs);
    }

    [[nodiscard]] std::size_t count(const char *method) const { return daemon.calls(QString::fromLatin1(method)).size(); }
    // The outbounds the store asked the running core to select, in order.
    [[nodiscard]] QStringList selections() const { return journalValues("SelectOutbound", "outboundTag"); }
    [[nodiscard]] QStringList urlTests() const { return journalValues("URLTest", "outboundTag"); }
    // The configurations the core was started with, and the outbound each selected first.
    [[nodiscard]] QList<shared::Json> configs() const
    {
        QList<shared::Json> all;
        for (const auto &call : daemon.calls(QStringLiteral("StartService")))
            all << shared::Json::parse(call.value("config", std::string("{}")));
        return all;
    }
    [[nodiscard]] QStringList connectTags() const
    {
        QStringList tags;
        for (const auto &config : configs()) {
            for (const auto &outbound : config["outbounds"]) {
                if (outbound.value("type", std::string()) == "selector" && outbound.value("tag", std::string()) == "proxy")
                    tags << QString::fromStdString(outbound.value("default", std::string()));
            }
        }
        return tags;
    }
    [[nodiscard]] static QStringList outboundTags(const shared::Json &config)
    {
        QStringList tags;
        for (const auto &outbound : config["outbounds"])
            tags << QString::fromStdString(outbound.value("tag", std::string()));
        return tags;
    }

    // The local traffic service's rate of the VPN, 0 when nothing is counted.
    [[nodiscard]] qint64 trafficRate() { return locator().get<app::VpnTrafficService>()->currentRate(); }
    // The key ("remote:<id>", "guest:<id>") the VPN's traffic is followed for; empty when none.
    [[nodiscard]] QString trafficKey() { return locator().get<app::VpnTrafficService>()->activeKey().value_or(QString()); }
    // The protocol enable requests the server received, in order, as "<id>/<protocol>".
    [[nodiscard]] QStringList enableRequests() const
    {
        QStringList requests;
        for (const auto &request : api.requestsTo(QStringLiteral("/proxies/<id>/enable-protocol"))) {
            const shared::Json body = request.json();
            requests << request.path.section(u'/', 2, 2) + u'/'
                            + QString::fromStdString(body.value("protocol", std::string()));
        }
        return requests;
    }
    // The configuration the core was last started with, as the daemon received it.
    [[nodiscard]] QString lastConfigText() const
    {
        const auto starts = daemon.calls(QStringLiteral("StartService"));
        return starts.empty() ? QString() : QString::fromStdString(starts.back().value("config", std::string()));
    }

    [[nodiscard]] std::shared_ptr<app::ProxyService> service() { return locator().get<app::ProxyService>(); }
    [[nodiscard]] FakeProxyArea &accountProxies() { return api.state().area<FakeProxyArea>(); }

    // Answers of the public-address service, in order; the last repeats.
    std::deque<std::pair<QString, QString>> publicAddresses{{QStringLiteral("203.0.113.1"), QStringLiteral("nl")}};
    int addressLookups = 0;
    shared::Json heldKnobs = shared::Json::object();

private:
    [[nodiscard]] QStringList journalValues(const char *method, const char *key) const
    {
        QStringList values;
        for (const auto &call : daemon.calls(QString::fromLatin1(method)))
            values << QString::fromStdString(call.value(key, std::string()));
        return values;
    }
};

} // namespace tervane::testing
