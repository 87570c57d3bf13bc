// End to end: a configuration from the builder goes through ProxyVpnCore and the real core client
// to the test daemon (gRPC, worker process, fake pkexec), and each failure code comes from the
// daemon fault that causes it.
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using tervane::testing::Clocked;
using tervane::testing::FakeClock;
using tervane::testing::FakeDaemon;
using tessel::singbox::SingboxDesktop;

namespace {

// Only the id and the HTTP port differ between two proxies made here, so a mix-up of the two shows
// through those values alone. The address lies in a range reserved for documentation.
domain::ProxyModel purchased(qint64 id, qint64 portHttp)
{
    domain::ProxyModel proxy;
    proxy.id = id;
    proxy.ip = QStringLiteral("203.0.113.10");
    proxy.countryId = QStringLiteral("de");
    proxy.portHttp = portHttp;
    proxy.username = QStringLiteral("user");
    proxy.password = QStringLiteral("pw");
    return proxy;
}

// Each test drives one chain: ProxyVpnCore calls SingboxCoreClient, which reaches a FakeDaemon
// through the SingboxDesktop in platform, with one FakeClock for the whole chain. What the core
// reports comes back through statuses and output. makeCore() takes whatever platform holds at that
// moment, so a test with its own daemon must replace platform first and make the core afterwards.
class ProxyVpnCoreDaemonTest : public ::testing::Test {
protected:
    // This platform talks to the fixture's own daemon. The table tests overwrite it with one over
    // a fresh daemon for each row, so calls and knobs do not carry over from row to row.
    void SetUp() override
    {
        platform = std::make_shared<SingboxDesktop>(tervane::testing::environmentFor(daemon, clock));
    }

    void TearDown() override
    {
        // A failed ASSERT leaves the test before its own dispose(), so the core is disposed here.
        // Tests that ran to their end may have reset it already, hence the null check.
        if (core)
            core->dispose();
        // The core goes before the fixture lets go of the platform, because the core's client was
        // built on it.
        core.reset();
        platform.reset();
    }

    // A test may call this several times to get a new core over the same platform, as after an
    // application restart. The callbacks capture the fixture, so a core must not outlive it. The
    // localizations are handed over as a function, which gives the core the fixture's language at
    // the time of asking.
    std::shared_ptr<ProxyVpnCore> makeCore()
    {
        auto made = ProxyVpnCore::create(
            {.client = std::make_shared<SingboxCoreClient>(platform),
             .clock = clock,
             .platformSupported = true,
             .output = [this](const QString &line) { output.append(line); },
             .localizations = [this] { return localizations; }});
        // Listening starts before the core is returned, so statuses of the first connect are
        // recorded too. The list is not cleared here: statuses of an earlier core stay in it until
        // the test clears them.
        subscriptions.push_back(made->statusStream().listen([this](const ConnectionStatus &s) { statuses.append(s); }));
        return made;
    }

    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        return tervane::testing::finish(*clock, std::move(task));
    }

    // The result tells whether the condition came true, so callers wrap it in an expectation. It
    // is needed for what arrives on a stream, since that may come after the call that caused it
    // has returned.
    bool driveUntil(const std::function<bool()> &done) { return tervane::testing::drive(*clock, done, Clocked::no); }

    // The configuration the daemon received in the last call of the method.
    [[nodiscard]] std::string receivedConfig(const char *method) const
    {
        // With no call recorded, back() would be undefined, so a marker text is returned that
        // equals no configuration and reads clearly in a failure. A call without a config field
        // gives an empty string.
        const auto calls = daemon.calls(QString::fromLatin1(method));
        return calls.empty() ? std::string("<no call>") : calls.back().value("config", std::string());
    }

    FakeDaemon daemon;
    // The platform's environment and the core get this same clock, so one advance moves the
    // deadlines of both.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // The core client's platform instance, over the daemon of the case.
    std::shared_ptr<SingboxDesktop> platform;
    // Lines the core writes out, among them the daemon's outbound changes and faults with their
    // "singbox-go" prefix.
    QStringList output;
    // The language of the failure texts.
    shared::AppLocalizations localizations;
    // In order of arrival. The tests read last() only after a connect has ended, because it needs
    // a list that is not empty.
    QList<ConnectionStatus> statuses;
    // Declared after statuses, which the listeners write to: members are destroyed in reverse
    // order, so the subscriptions go first.
    std::vector<tessel::singbox::StreamSubscription> subscriptions;
    std::shared_ptr<ProxyVpnCore> core;

    const domain::ProxyModel first = purchased(12, 8080);
    const domain::ProxyModel second = purchased(15, 3128);
    // Built for the first proxy but with both in the list, which lets a test switch to the second
    // without a new configuration. It reads first and second, so it must stay declared below them.
    const QString config = SingboxConfigBuilder::buildConfig(shared::TypeProxyEnum::http, first, {}, {first, second});
    // The tags come from the builder itself, so the tests compare what the daemon reports with the
    // names used in the configuration and do not repeat their format.
    const QString firstTag = SingboxConfigBuilder::outboundTag(first, shared::TypeProxyEnum::http);
    const QString secondTag = SingboxConfigBuilder::outboundTag(second, shared::TypeProxyEnum::http);
};

TEST_F(ProxyVpnCoreDaemonTest, ConnectSelectAndDisconnectThroughTheDaemon)
{
    // With the daemon installed, the connect needs no pkexec prompt. Tests of the prompt call
    // placeProgram() alone.
    daemon.install(daemon.placeProgram());
    core = makeCore();

    const ConnectResult result = finish(core->connect(config, firstTag));

    ASSERT_TRUE(isSuccess(result)) << std::get<ConnectFailure>(result).message.toStdString();
    EXPECT_EQ(receivedConfig("CheckConfig"), config.toStdString())
        << "the worker checked exactly the built configuration";
    // An assertion on the count comes first: a second start would otherwise go unnoticed, since
    // receivedConfig() looks at the last call only.
    ASSERT_EQ(daemon.calls(QStringLiteral("StartService")).size(), 1U);
    EXPECT_EQ(receivedConfig("StartService"), config.toStdString());
    EXPECT_TRUE(driveUntil([&] { return statuses.last() == ConnectionStatus::connected; }));
    EXPECT_TRUE(finish(core->isConnected()));
    // The first tag must have been reported before the switch, or the later report of the second
    // tag would not prove a change. The test therefore stops here if it never comes.
    ASSERT_TRUE(driveUntil([&] { return core->lastReportedOutbound() == firstTag; }));

    EXPECT_TRUE(finish(core->selectOutbound(secondTag, false)));
    const auto selections = daemon.calls(QStringLiteral("SelectOutbound"));
    ASSERT_FALSE(selections.empty());
    // Only the last call is examined, so a selection made during the connect itself does not
    // disturb the check. "proxy" is the selector group whose choice is changed.
    EXPECT_EQ(selections.back().value("groupTag", std::string()), "proxy");
    EXPECT_EQ(selections.back().value("outboundTag", std::string()), secondTag.toStdString());
    EXPECT_TRUE(driveUntil([&] { return core->lastReportedOutbound() == secondTag; }))
        << "the group stream reports the new selection";

    EXPECT_TRUE(finish(core->disconnect()));
    EXPECT_TRUE(driveUntil([&] { return statuses.last() == ConnectionStatus::disconnected; }));
    EXPECT_FALSE(finish(core->isConnected()));
    // The switch must also leave a trace in the output, not only in lastReportedOutbound().
    EXPECT_TRUE(output.contains(QStringLiteral("singbox-go [outbound] ") + secondTag));
}

// dispose() ends the core but not the session: the daemon keeps the VPN up, and a later core must
// find it by asking the daemon.
TEST_F(ProxyVpnCoreDaemonTest, ARunningVpnOutlivesItsCoreAndIsSeenByTheNext)
{
    daemon.install(daemon.placeProgram());
    core = makeCore();
    ASSERT_TRUE(isSuccess(finish(core->connect(config, firstTag))));
    core->dispose();
    core.reset();
    // Checked after both dispose() and the release of the core, so neither of them may stop the
    // session.
    EXPECT_TRUE(daemon.calls(QStringLiteral("StopService")).empty());

    core = makeCore();
    // This core has made no connect of its own, so a "true" rests on the session the earlier core
    // left running.
    EXPECT_TRUE(finish(core->isConnected()));

    // A second connect stops the running session before it starts its own.
    ASSERT_TRUE(isSuccess(finish(core->connect(config, secondTag))));
    // Counts run over the daemon's whole life: one start by the first core, then one stop and one
    // start by the second.
    EXPECT_EQ(daemon.calls(QStringLiteral("StopService")).size(), 1U);
    EXPECT_EQ(daemon.calls(QStringLiteral("StartService")).size(), 2U);
}

// A state query that fails or runs out of time says nothing: the running session is stopped
// before the new one is asked for, so a refused start cannot pass the old session off as the new.
TEST_F(ProxyVpnCoreDaemonTest, AnUnknownStateStopsTheOldSessionAndARefusedStartEndsOff)
{
    // The last field says whether the test itself must bring the clock to the query's deadline. A
    // query that fails ends at once and needs no such push.
    const std::vector<std::tuple<const char *, nlohmann::json, bool>> faults = {
        {"the state query fails", {{"statusQueryFailures", 1}}, false},
        {"the state query times out", {{"statusQueryHangs", 1}}, true},
    };
    for (const auto &[name, fault, hangs] : faults) {
        SCOPED_TRACE(name);
        FakeDaemon caseDaemon;
        platform = std::make_shared<SingboxDesktop>(tervane::testing::environmentFor(caseDaemon, clock));
        caseDaemon.install(caseDaemon.placeProgram());
        // Without this, the closing "disconnected" of the previous row would still be in the list.
        statuses.clear();
        core = makeCore();
        ASSERT_TRUE(isSuccess(finish(core->connect(config, firstTag))));

        // The knobs are set only after the first connect has succeeded, so the fault meets the
        // second connect alone. The start error is added to both rows: with the new session
        // refused, a success could only mean the old one.
        nlohmann::json knobs = fault;
        knobs["startError"] = "tun: device busy";
        caseDaemon.setKnobs(knobs);
        // The first connect has made status queries as well, so the hanging one is recognised by
        // the count going above this number.
        const size_t queriesBefore = caseDaemon.calls(QStringLiteral("SubscribeServiceStatus")).size();
        // Started and not finished in one step, because the test has to act while the connect is
        // still waiting for its state query.
        const auto outcome = tervane::testing::start(core->connect(config, secondTag));
        if (hangs) {
            // The query waits for the client's own limit, which the fake clock brings.
            ASSERT_TRUE(driveUntil(
                [&] { return caseDaemon.calls(QStringLiteral("SubscribeServiceStatus")).size() > queriesBefore; }));
            // Events already posted are handled before the clock jumps, so the deadline does not
            // overtake work that is ready to run.
            tervane::testing::processPostedEvents();
            clock->advance(tessel::singbox::timing::serviceStateDeadline);
        }
        ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return outcome->done; }));
        const ConnectResult result = *outcome->value;

        ASSERT_TRUE(std::holds_alternative<ConnectFailure>(result)) << "the old session passed for the new one";
        EXPECT_EQ(std::get<ConnectFailure>(result).message, QStringLiteral("The VPN service could not start the connection."));
        // The old session was stopped before the new one was asked for.
        QStringList sessionCalls;
        // The journal also holds checks and state queries. Only starts and stops matter for the
        // order, so the rest is left out.
        for (const auto &entry : caseDaemon.journal()) {
            const std::string method = entry.value("method", std::string());
            if (method == "StartService" || method == "StopService")
                sessionCalls << QString::fromStdString(method);
        }
        // The first start belongs to the first connect; the stop and the second start belong to
        // the refused one. Calls after these three are left open, so a further stop while cleaning
        // up is allowed.
        EXPECT_EQ(sessionCalls.mid(0, 3),
            (QStringList{QStringLiteral("StartService"), QStringLiteral("StopService"), QStringLiteral("StartService")}));
        EXPECT_TRUE(driveUntil([&] { return statuses.last() == ConnectionStatus::disconnected; }));
        EXPECT_FALSE(finish(core->isConnected()));
        // The core is disposed inside the loop, while the daemon of this row still exists.
        core->dispose();
        core.reset();
    }
}

TEST_F(ProxyVpnCoreDaemonTest, ADaemonFaultIsAnError)
{
    daemon.install(daemon.placeProgram());
    core = makeCore();
    // The fault comes 300 ms in, so the connect can succeed first and the error then hits a
    // running session. The empty tag in the connect asks for no particular outbound.
    daemon.setKnobs({{"fatalAfterMs", 300}, {"fatalMessage", "tun: device vanished"}});
    ASSERT_TRUE(isSuccess(finish(core->connect(config, QString()))));
    // Looks for the error anywhere in the list, since another state may follow it.
    ASSERT_TRUE(driveUntil([&] { return statuses.contains(ConnectionStatus::error); }));
    EXPECT_TRUE(output.contains(QStringLiteral("singbox-go [fault] tun: device vanished")));
}

TEST_F(ProxyVpnCoreDaemonTest, EachFailureCodeComesFromItsDaemonFault)
{
    // Each row pairs a daemon fault with the code, a part of the message and the status the
    // connect must report.
    struct Case {
        const char *name;
        std::function<void(FakeDaemon &)> arrange;
        QString code;
        QString messagePart;
        ConnectionStatus closingStatus;
    };
    // The code alone does not settle the status. connect_failed closes as "disconnected" when the
    // daemon refuses the start, but as "error" when the configuration is rejected or the worker
    // gives no port.
    const std::vector<Case> cases = {
        {"the privilege prompt is dismissed",
            [](FakeDaemon &d) {
                d.placeProgram();
                // pkexec exits with 126 when the person dismisses the authentication dialog. The
                // daemon is placed but not installed, so the connect has to ask.
                d.setPkexecExitCode(126);
            },
            QStringLiteral("permission_denied"), QStringLiteral("VPN permission was not granted."),
            ConnectionStatus::disconnected},
        {"the service never starts",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                // The start request is accepted but the session never reports itself started, so
                // the core's start wait runs out on the fake clock.
                d.setKnobs({{"neverStart", true}});
            },
            QStringLiteral("service_not_ready"),
            QStringLiteral("The VPN service did not start the connection in time."), ConnectionStatus::disconnected},
        {"the start request fails",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                d.setKnobs({{"startError", "tun: operation not permitted"}});
            },
            QStringLiteral("connect_failed"), QStringLiteral("The VPN service could not start the connection."),
            ConnectionStatus::disconnected},
        {"the configuration is rejected",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                d.setKnobs({{"checkConfigError", "outbound http-12: missing server"}});
            },
            QStringLiteral("connect_failed"), QStringLiteral("The VPN service rejected the connection settings."),
            ConnectionStatus::error},
        {"the worker reports no port",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                d.setKnobs({{"workerMode", "badPort"}});
            },
            QStringLiteral("connect_failed"), QStringLiteral("The VPN service program gave an invalid answer."),
            ConnectionStatus::error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeDaemon caseDaemon;
        platform = std::make_shared<SingboxDesktop>(tervane::testing::environmentFor(caseDaemon, clock));
        // The fault is in place before the core is made, so it already holds for the first call.
        c.arrange(caseDaemon);
        statuses.clear();
        core = makeCore();

        const ConnectResult result = finish(core->connect(config, firstTag));

        ASSERT_TRUE(std::holds_alternative<ConnectFailure>(result));
        const auto &failure = std::get<ConnectFailure>(result);
        EXPECT_EQ(failure.code, c.code);
        EXPECT_TRUE(failure.message.contains(c.messagePart)) << failure.message.toStdString();
        // The daemon's own state changes may arrive after the connect's closing event, so the
        // order of the last events is checked by the unit tests.
        EXPECT_TRUE(statuses.contains(c.closingStatus));
        // Holds for each row, including the one where the start was accepted but never completed.
        EXPECT_FALSE(finish(core->isConnected()));
        core->dispose();
        core.reset();
    }
}

// Every way the connect ends short of a running session has its own short text in the user's
// language; what pkexec, the worker or the daemon said goes to the log only.
TEST_F(ProxyVpnCoreDaemonTest, EachConnectFailureSaysWhatHappenedInBothLanguages)
{
    // Unlike the table above, this one gives the whole message in each language and the detail
    // that must be in the log.
    struct Case {
        const char *name;
        std::function<void(FakeDaemon &)> arrange;
        QString code;
        QString english;
        QString russian;
        QString logged; // the technical detail the log holds; empty: none to check
        // Defaults to false, so only the row without pkexec has to give it.
        bool withoutPkexec = false;
    };
    const std::vector<Case> cases = {
        {"the prompt is dismissed",
            [](FakeDaemon &d) {
                d.placeProgram();
                d.setPkexecExitCode(126);
            },
            QStringLiteral("permission_denied"), QStringLiteral("VPN permission was not granted."),
            QStringLiteral("Разрешение для VPN не получено."),
            QStringLiteral("pkexec exited with code 126; its error output: (none)")},
        {"no authentication agent runs",
            [](FakeDaemon &d) {
                d.placeProgram();
                // A missing agent gives the same permission_denied code as a dismissed prompt. The
                // exit code 127 and pkexec's error output are what distinguish it, and the person
                // gets a different text.
                d.setPkexecExitCode(127);
                d.setPkexecErrorOutput("Error executing command as another user: No authentication agent found.\n");
            },
            QStringLiteral("permission_denied"),
            QStringLiteral("Could not ask for VPN permission: no authentication agent is running."),
            QStringLiteral("Не удалось запросить разрешение для VPN: не запущен агент аутентификации."),
            QStringLiteral("pkexec exited with code 127; its error output: Error executing command as another user: "
                           "No authentication agent found.")},
        {"the installed daemon never answers",
            [](FakeDaemon &d) {
                d.placeProgram();
                // The setup through pkexec succeeds here, and the daemon then fails its info
                // queries, so the text speaks of a service that was set up but is silent.
                d.setKnobs({{"daemonInfoFailures", 100}});
            },
            QStringLiteral("permission_denied"), QStringLiteral("The VPN service was set up but does not respond."),
            QStringLiteral("Служба VPN установлена, но не отвечает."), QString()},
        {"the daemon program is missing", [](FakeDaemon &) {}, QStringLiteral("connect_failed"),
            QStringLiteral("The VPN service program is missing. Reinstall the application."),
            QStringLiteral("Программа службы VPN не найдена. Переустановите приложение."),
            QStringLiteral("the VPN daemon program was not found: ")},
        {"the install command fails",
            [](FakeDaemon &d) {
                d.placeProgram();
                // pkexec passes on the exit code of the program it ran, so the log shows 4.
                // Permission was given in this case, which is why the code is connect_failed and
                // not permission_denied.
                d.setKnobs({{"installExitCode", 4}});
                d.setPkexecErrorOutput("install: cannot write the unit file\n");
            },
            QStringLiteral("connect_failed"), QStringLiteral("The VPN service could not be set up."),
            QStringLiteral("Не удалось настроить службу VPN."),
            QStringLiteral("pkexec exited with code 4; its error output: install: cannot write the unit file")},
        {"pkexec is not installed", [](FakeDaemon &d) { d.placeProgram(); }, QStringLiteral("connect_failed"),
            QStringLiteral("Could not ask for VPN permission: pkexec is not installed."),
            QStringLiteral("Не удалось запросить разрешение для VPN: не установлена программа pkexec."),
            QStringLiteral("pkexec was not found"), true},
        {"the check worker reports no port",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                // The worker's error output must reach the log next to the missing port, while the
                // person sees only the general text about an invalid answer.
                d.setKnobs({{"workerMode", "badPort"}, {"workerStderr", "bind: address in use"}});
            },
            QStringLiteral("connect_failed"), QStringLiteral("The VPN service program gave an invalid answer."),
            QStringLiteral("Программа службы VPN ответила неверно."),
            QStringLiteral("worker did not report a ready port: bind: address in use")},
        {"the configuration is rejected",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                d.setKnobs({{"checkConfigError", "outbound http-12: missing server"}});
            },
            QStringLiteral("connect_failed"), QStringLiteral("The VPN service rejected the connection settings."),
            QStringLiteral("Служба VPN отклонила настройки подключения."),
            QStringLiteral("outbound http-12: missing server")},
        {"the core refuses the start",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                d.setKnobs({{"startError", "tun: operation not permitted"}});
            },
            QStringLiteral("connect_failed"), QStringLiteral("The VPN service could not start the connection."),
            QStringLiteral("Служба VPN не смогла начать подключение."),
            QStringLiteral("PlatformException(CONNECT_FAILED, tun: operation not permitted)")},
        {"the session never reaches its start",
            [](FakeDaemon &d) {
                d.install(d.placeProgram());
                d.setKnobs({{"neverStart", true}});
            },
            QStringLiteral("service_not_ready"),
            QStringLiteral("The VPN service did not start the connection in time."),
            QStringLiteral("Служба VPN не запустила подключение вовремя."),
            QStringLiteral("VPN service did not reach started state.")},
    };
    // An empty directory that stands in for the whole search path. It is created outside the
    // loops, so it exists for both languages.
    const QTemporaryDir noPrograms;
    for (const auto language : {shared::LocaleEnum::en, shared::LocaleEnum::ru}) {
        // Set before the core of each row is made, so its failure texts are in this language from
        // the start.
        localizations = shared::AppLocalizations(language);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " (" + shared::languageCode(language).toStdString() + ")");
            FakeDaemon caseDaemon;
            auto environment = tervane::testing::environmentFor(caseDaemon, clock);
            // Changed before the platform is built from the environment. With only the empty
            // directory to search, pkexec cannot be found, even if the machine running the test
            // has it.
            if (c.withoutPkexec)
                environment.executableSearchPaths = {noPrograms.path()};
            platform = std::make_shared<SingboxDesktop>(environment);
            c.arrange(caseDaemon);
            core = makeCore();

            const ConnectResult result = finish(core->connect(config, firstTag));

            ASSERT_TRUE(std::holds_alternative<ConnectFailure>(result));
            const auto &failure = std::get<ConnectFailure>(result);
            EXPECT_EQ(failure.code, c.code);
            // The whole text is compared, so a technical detail appended to it would fail the row.
            EXPECT_EQ(failure.message, language == shared::LocaleEnum::ru ? c.russian : c.english);
            EXPECT_FALSE(failure.message.contains(QLatin1String("Exception")));
            // pkexec speaks English whatever the user's language: its text is matched.
            QFile locales(caseDaemon.stateDirectory() + QStringLiteral("/pkexec_lc_all"));
            // In rows where pkexec was not run there is no such file, and the check is passed
            // over. Splitting at line ends leaves an empty last piece, which is skipped below.
            if (locales.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : locales.readAll().split('\n')) {
                    if (!line.isEmpty()) {
                        EXPECT_EQ(line, "C");
                    }
                }
            }
            // The detail is searched for anywhere in the log's history, and the whole history is
            // printed when it is not there.
            if (!c.logged.isEmpty()) {
                EXPECT_TRUE(shared::Log::logger().historyText().contains(c.logged))
                    << shared::Log::logger().historyText().toStdString();
            }
            core->dispose();
            core.reset();
        }
    }
}

} // namespace
