// End to end over the program's container and its shells, the fake web API and the test daemon:
// an answer to something the first account started lands after it signed out and a second
// account signed in. It shows nothing, changes nothing of the second account's screens and sends
// nothing on the first one's behalf; the root shell's feedback form goes with the first session.
// Within one session, a notes save belongs to the editor that sent it.
#include "app/logic/auth/auth_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/settings/tests/fake_settings_repository.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/shell/shell_scope.h"
#include "di/shell_providers.h"
#include "domain/usecases/settings/change_protocol_use_case.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/support/run_task.h"
#include "testing/program/program_test.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tervane;
using namespace tervane::app;
using shared::TypeProxyEnum;
using tervane::testing::FakeApiState;
using tervane::testing::FakeFault;

namespace {

const QString nextEmail = tervane::testing::ProgramTest::secondEmail;
const QString nextPassword = tervane::testing::ProgramTest::secondPassword;
const QString emailSent = QStringLiteral("Email sent!");

class SessionsTest;

// One thing the first account starts whose answer is kept back until the second account is in.
struct LateAnswer {
    const char *name;
    // Runs before the first sign-in.
    void (*prepare)(SessionsTest &test) = nullptr;
    // Starts the work in the first session and waits until its request is kept back; returns
    // whether the work has ended.
    std::function<bool()> (*startInFirstSession)(SessionsTest &test);
    // Checks right after the sign-out.
    void (*afterSignOut)(SessionsTest &test) = nullptr;
    // The second account's screens before the answer lands.
    void (*inSecondSession)(SessionsTest &test) = nullptr;
    // Lets the kept-back answer go: by default the fake web API's held requests.
    void (*release)(SessionsTest &test) = nullptr;
    // What holds once the answer has landed.
    void (*expect)(SessionsTest &test);
};

void PrintTo(const LateAnswer &row, std::ostream *out)
{
    *out << row.name;
}

// Accounts signing in and out of the program's shells, one after the other.
class SessionsTest : public tervane::testing::ProgramTest {
public:
    // The rows reach the world through these.
    using ProgramTest::api;
    using ProgramTest::clock;
    using ProgramTest::finish;
    using ProgramTest::locator;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openProgram(addSecondAccount));
        QObject::connect(navigation().snackBars(), &SnackBarQueue::currentChanged, [this] {
            if (navigation().snackBars()->visible())
                snackBars << navigation().snackBars()->text();
        });
        openShellsOn();
    }
    // Signs in through the program's own session start, with the account's proxies loaded.
    void signInWithProxies(const QString &email, const QString &password)
    {
        ASSERT_NO_FATAL_FAILURE(signIn(email, password));
        ASSERT_FALSE(locator().get<ProxyService>()->proxyList().isEmpty()) << "the account's proxies did not load";
    }
    // Signs out as the settings' button does; the sign-in page replaces the main shell.
    void signOut()
    {
        EXPECT_TRUE(finish(locator().get<SessionEnd>()->endSession())) << errors.join(u'\n').toStdString();
        EXPECT_EQ(router()->location(), QStringLiteral("/login"));
        dropMainShell();
    }

    template<typename Store>
    Store *mainStore()
    {
        return mainShell->lookup<Store>();
    }

    DirectoryStore *directory()
    {
        return rootView()->scope()->lookup<DirectoryStore>();
    }

    void waitUntilHeld()
    {
        ASSERT_TRUE(tervane::testing::drive(*clock, [this] { return api.heldCount() == 1; }));
    }

    [[nodiscard]] domain::ProxyModel listedProxy(qint64 id)
    {
        for (const auto &proxy : locator().get<ProxyService>()->proxyList()) {
            if (proxy.id == id)
                return proxy;
        }
        ADD_FAILURE() << "proxy " << id << " is not listed";
        return {};
    }

    QStringList snackBars;
    // Where a row keeps what it needs between its steps.
    std::shared_ptr<tervane::testing::FakeSettingsRepository> settingsRepository;
    std::shared_ptr<tessel::singbox::Settable<bool>> gate;
};

class LateAnswersTest : public SessionsTest, public ::testing::WithParamInterface<LateAnswer> {};

template<typename T>
std::function<bool()> doneOf(std::shared_ptr<tervane::testing::Outcome<T>> outcome)
{
    return [outcome] { return outcome->done; };
}

const LateAnswer feedbackSent{
    .name = "FeedbackSent",
    .startInFirstSession =
        [](SessionsTest &test) {
            DirectoryStore *form = test.directory();
            form->changeFeedbackDepartment(shared::SupportDepartmentType::refund);
            form->setFeedbackText(QStringLiteral("First account's complaint"));
            test.api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/ticket")).count(1));
            auto sent = tervane::testing::start(form->createTicket(form->feedbackText(), shared::AppLocalizations()));
            test.waitUntilHeld();
            return doneOf(sent);
        },
    .afterSignOut =
        [](SessionsTest &test) {
            DirectoryStore *form = test.directory();
            EXPECT_EQ(form->feedbackText(), QString()) << "the next person finds an empty form";
            EXPECT_EQ(form->selectedFeedbackDepartment(), shared::SupportDepartmentType::support);
            EXPECT_FALSE(form->isLoadingCreateTicket());
        },
    .inSecondSession =
        [](SessionsTest &test) {
            test.directory()->setFeedbackText(QStringLiteral("Second account's draft"));
            test.snackBars.clear();
        },
    .expect =
        [](SessionsTest &test) {
            EXPECT_EQ(test.directory()->feedbackText(), QStringLiteral("Second account's draft"));
            EXPECT_FALSE(test.directory()->isLoadingCreateTicket());
            EXPECT_FALSE(test.snackBars.contains(emailSent)) << test.snackBars.join(u'\n').toStdString();
        },
};

const LateAnswer ticketList{
    .name = "TicketList",
    .startInFirstSession =
        [](SessionsTest &test) {
            // The first page, as the support workspace asks for it when it opens.
            test.api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/tickets")).count(1));
            auto loaded = tervane::testing::start(test.locator().get<TicketsService>()->init());
            test.waitUntilHeld();
            return doneOf(loaded);
        },
    .inSecondSession =
        [](SessionsTest &test) {
            // The second account's first page is still on its way when the first one's lands.
            test.api.addFault(FakeFault::delayed(10s).on(QStringLiteral("GET"), QStringLiteral("/tickets")).count(1));
            auto *tickets = test.mainStore<TicketsStore>();
            ASSERT_TRUE(tickets->isInitTickets());
        },
    .expect =
        [](SessionsTest &test) {
            auto *tickets = test.mainStore<TicketsStore>();
            EXPECT_TRUE(tickets->isInitTickets()) << "the second account's first load still runs";
            EXPECT_TRUE(tickets->tickets().isEmpty());
            EXPECT_FALSE(tickets->isTicketsLoadFailed());
            ASSERT_TRUE(tervane::testing::drive(*test.clock, [tickets] { return !tickets->isInitTickets(); }));
            EXPECT_FALSE(tickets->tickets().isEmpty());
        },
};

const LateAnswer markViewed{
    .name = "MarkViewed",
    .startInFirstSession =
        [](SessionsTest &test) {
            auto *tickets = test.mainStore<TicketsStore>();
            EXPECT_TRUE(tervane::testing::drive(
                *test.clock, [tickets] { return !tickets->isInitTickets() && !tickets->tickets().isEmpty(); }));
            test.api.addFault(
                FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/tickets/<id>/messages")).count(1));
            auto opened = tervane::testing::start(tickets->openTicketAsync(tickets->tickets().first()));
            test.waitUntilHeld();
            return doneOf(opened);
        },
    .expect =
        [](SessionsTest &test) {
            EXPECT_TRUE(test.api.requestsTo(QStringLiteral("/tickets/<id>/mark-viewed")).isEmpty())
                << "nothing is marked read for an account that signed out";
        },
};

const LateAnswer settingSaveFailure{
    .name = "SettingSaveFailure",
    .prepare =
        [](SessionsTest &test) {
            // The default protocol's save, kept back and then refused.
            test.settingsRepository = std::make_shared<tervane::testing::FakeSettingsRepository>(test.clock);
            test.gate = tessel::singbox::Settable<bool>::create();
            test.settingsRepository->protocolSaveGate = test.gate;
            test.settingsRepository->failing.insert(QStringLiteral("changeProtocol"));
            test.locator().unregister<domain::ChangeProtocolUseCase>();
            test.locator().registerSingleton(std::make_shared<domain::ChangeProtocolUseCase>(test.settingsRepository));
        },
    .startInFirstSession =
        [](SessionsTest &test) {
            auto *settings = test.mainStore<SettingsStore>();
            const auto service = test.locator().get<SettingsService>();
            EXPECT_EQ(service->typeProxy(), TypeProxyEnum::http);
            auto saved = tervane::testing::start(settings->changeProtocolAsync(TypeProxyEnum::vless));
            EXPECT_EQ(service->typeProxy(), TypeProxyEnum::vless);
            return doneOf(saved);
        },
    .inSecondSession =
        [](SessionsTest &test) {
            // The second account's own choice, which is stored.
            test.settingsRepository->protocolSaveGate.reset();
            test.settingsRepository->failing.clear();
            test.finish(test.mainStore<SettingsStore>()->changeProtocolAsync(TypeProxyEnum::socks));
            ASSERT_EQ(test.locator().get<SettingsService>()->typeProxy(), TypeProxyEnum::socks);
        },
    .release = [](SessionsTest &test) { test.gate->set(true); },
    .expect =
        [](SessionsTest &test) {
            EXPECT_EQ(test.locator().get<SettingsService>()->typeProxy(), TypeProxyEnum::socks)
                << "the first account's failed save puts nothing back in the second one's settings";
        },
};

const LateAnswer notesSave{
    .name = "NotesSave",
    .startInFirstSession =
        [](SessionsTest &test) {
            auto *proxies = test.mainStore<ProxyStore>();
            proxies->setDetailProxy(test.listedProxy(101));
            proxies->toggleIsEditingNotes();
            proxies->setNotesText(QStringLiteral("First account's note"));
            test.api.addFault(
                FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/proxy/<id>/comment")).count(1));
            auto saved = tervane::testing::start(proxies->saveNotesAsync());
            test.waitUntilHeld();
            return doneOf(saved);
        },
    .inSecondSession =
        [](SessionsTest &test) {
            auto *proxies = test.mainStore<ProxyStore>();
            proxies->setDetailProxy(test.listedProxy(101));
            proxies->toggleIsEditingNotes();
            proxies->setNotesText(QStringLiteral("Second account's draft"));
        },
    .expect =
        [](SessionsTest &test) {
            auto *proxies = test.mainStore<ProxyStore>();
            EXPECT_TRUE(proxies->isEditingNotes());
            EXPECT_FALSE(proxies->isSavingNotes());
            EXPECT_EQ(proxies->notesText(), QStringLiteral("Second account's draft"));
            EXPECT_EQ(test.listedProxy(101).comment, QStringLiteral("main exit"))
                << "the second account's list shows what its server sent";
        },
};

} // namespace

TEST_P(LateAnswersTest, ALateAnswerOfTheFirstAccountChangesNothingOfTheSecond)
{
    const LateAnswer &row = GetParam();
    if (row.prepare)
        row.prepare(*this);
    ASSERT_NO_FATAL_FAILURE(signInWithProxies(QString::fromLatin1(FakeApiState::sampleEmail),
                                              QString::fromLatin1(FakeApiState::samplePassword)));
    std::function<bool()> landed;
    ASSERT_NO_FATAL_FAILURE(landed = row.startInFirstSession(*this));
    ASSERT_FALSE(landed()) << "the answer is kept back";

    signOut();
    if (row.afterSignOut)
        row.afterSignOut(*this);
    ASSERT_NO_FATAL_FAILURE(signInWithProxies(nextEmail, nextPassword));
    if (row.inSecondSession) {
        ASSERT_NO_FATAL_FAILURE(row.inSecondSession(*this));
    }
    ASSERT_FALSE(landed());

    if (row.release)
        row.release(*this);
    else
        api.releaseHeld();
    // Real answers only: the fake clock stays where it is, so a second account's load kept back
    // on it is still on its way.
    ASSERT_TRUE(tervane::testing::drive(*clock, landed, tervane::testing::Clocked::no));
    tervane::testing::processPostedEvents();
    row.expect(*this);
}

INSTANTIATE_TEST_SUITE_P(AcrossASignOut, LateAnswersTest,
                         ::testing::Values(feedbackSent, ticketList, markViewed, settingSaveFailure, notesSave),
                         [](const ::testing::TestParamInfo<LateAnswer> &info) { return std::string(info.param.name); });

TEST_F(SessionsTest, ALateNotesSaveLeavesTheEditorOfAnotherProxyAlone)
{
    ASSERT_NO_FATAL_FAILURE(signInWithProxies(QString::fromLatin1(FakeApiState::sampleEmail),
                                   QString::fromLatin1(FakeApiState::samplePassword)));
    auto *proxies = mainStore<ProxyStore>();
    proxies->setDetailProxy(listedProxy(101));
    proxies->toggleIsEditingNotes();
    proxies->setNotesText(QStringLiteral("Note for 101"));
    api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/proxy/<id>/comment")).count(1));
    const auto saved = tervane::testing::start(proxies->saveNotesAsync());
    waitUntilHeld();

    // Another proxy's notes, opened and typed into while the first save is on its way.
    proxies->setDetailProxy(listedProxy(102));
    EXPECT_FALSE(proxies->isSavingNotes()) << "this editor has nothing on its way";
    proxies->toggleIsEditingNotes();
    proxies->setNotesText(QStringLiteral("Typed for 102"));

    api.releaseHeld();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return saved->done; }, tervane::testing::Clocked::no));
    EXPECT_TRUE(*saved->value);
    EXPECT_TRUE(proxies->isEditingNotes());
    EXPECT_FALSE(proxies->isSavingNotes());
    EXPECT_EQ(proxies->notesText(), QStringLiteral("Typed for 102"));
    EXPECT_EQ(listedProxy(101).comment, QStringLiteral("Note for 101")) << "the save itself still lands";
}
