// Every figure and list the account's stores load, over the program's own shells and the fake web
// API's fault knobs: a load that fails (an error status, then a time-out) leaves its store failed,
// with no value standing in for the unknown one, and its retry brings it. A new load joins the
// table with one row.
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/tickets/tickets_store.h"
#include "testing/program/program_test.h"
#include "shared/async/spawn.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>

// The shell's QML module is linked in statically, and nothing in C++ refers to its plugin, so
// without this import the engine would not find the module's types at run time. It stands outside
// the namespaces because the macro declares a function of the plugin, which has to be found at
// global scope.
Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)

namespace tervane::testing {
namespace {

using namespace std::chrono_literals;

// Declared ahead to break a circle: the rows below take the fixture by reference, while the
// fixture's parameter type names the row.
class ProgramLoadsTest;

// One load: the request it makes, what builds the store that makes it (or asks for it), and how
// its store reads failed, empty-handed, retried and loaded.
struct AccountLoad {
    // First half of the case's name in the test report, so it must stay unique in the table even
    // after loadCaseName has replaced spaces.
    const char *name;
    const char *method;
    // Goes unchanged into both the fault's filter and the request count. Rows may share a path:
    // "/user" serves the balance and the account, "/content" both documents. The fault cannot tell
    // such rows apart, so each row reads the flag of its own figure.
    const char *path;
    // Runs after the sign-in, with the fault already in place. It returns nothing, so a step that
    // cannot go on reports a fatal failure, which the test checks for right after the call.
    std::function<void(ProgramLoadsTest &)> start;
    // Asked again and again while the test waits, so it only reads state. It must also turn false
    // after the retry, which the last check of the test relies on.
    std::function<bool(ProgramLoadsTest &)> isFailed;
    // No value stands in for the unknown one (no zero, no empty list shown as the answer).
    std::function<bool(ProgramLoadsTest &)> showsNoValue;
    // Hands the task back instead of waiting for it: the test spawns it and lets settleUntil drive
    // the program until the value is in.
    std::function<QCoro::Task<>(ProgramLoadsTest &)> retry;
    // Has to be false for as long as the load stands failed, or the wait after the retry would end
    // before the retry had done anything. A cleared failure flag is not enough for a list: a retry
    // under way may have no failure and still no rows, hence the second half of those conditions.
    std::function<bool(ProgramLoadsTest &)> isLoaded;
};

// How a load fails: an answer that is an error, or none within the client's time limit.
struct LoadFault {
    const char *name;
    // A factory instead of a ready fault, so each case builds its own and no state passes from one
    // case to the next.
    std::function<FakeFault()> make;
};

// Each case is one pair of a load and a fault. The accessors dereference what they look up without
// a check, so they are for use once openSignedIn has brought the program up; the test keeps to
// that order. They look the store up anew at each call and hold no pointer of their own.
class ProgramLoadsTest : public ProgramTest,
                         public ::testing::WithParamInterface<std::tuple<AccountLoad, LoadFault>> {
public:
    app::BalanceStore &balance() { return *stores().balanceStore(); }
    // Looked up in the shell's scope by type, unlike the balance, which the shell's set of stores
    // hands out directly. The lookup is why a row's start can be nothing more than a call of this
    // accessor.
    app::PartnerProgramStore &partner() { return *shellScope().lookup<app::PartnerProgramStore>(); }
    app::SubscriptionsStore &shop() { return *shellScope().lookup<app::SubscriptionsStore>(); }
    app::OrdersStore &orders() { return *stores().ordersStore(); }
    app::ProxyStore &proxies() { return *stores().proxyStore(); }
    app::SettingsStore &settings() { return *stores().settingsStore(); }
    app::TicketsStore &tickets() { return *shellScope().lookup<app::TicketsStore>(); }
    // Reached through the root view's scope and not the shell's, so the FAQ, the countries and the
    // documents are read from the store the root view itself uses.
    app::DirectoryStore &directory() { return *rootView()->scope()->stores()->directoryStore(); }

    // The support page's first ticket opened, once the list is there.
    void openFirstTicket()
    {
        // Both halves are needed: first() on an empty list is undefined, and the list may only be
        // used once its initial load is over. ASSERT_TRUE leaves this method alone, not the test,
        // so the caller wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(settleUntil([&] { return !tickets().isInitTickets() && !tickets().tickets().isEmpty(); }));
        // Spawned and not waited for, because opening the ticket sets off the very request the
        // fault is laid on. The test then watches the failure flag, as it does for the other rows.
        shared::spawn(tickets().openTicketAsync(tickets().tickets().first()));
    }

protected:
};

// The session start loads most of them by itself; `start` builds what is made on first use.
const AccountLoad accountLoads[] = {
    {"proxies", "GET", "/proxies", [](ProgramLoadsTest &t) { t.proxies(); },
     [](ProgramLoadsTest &t) { return t.proxies().isProxyListLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.proxies().proxyList().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.proxies().retryProxyListAsync(); },
     [](ProgramLoadsTest &t) { return !t.proxies().isProxyListLoadFailed() && !t.proxies().proxyList().isEmpty(); }},
    {"MTProto proxies", "GET", "/mtproxies", [](ProgramLoadsTest &t) { t.proxies(); },
     [](ProgramLoadsTest &t) { return t.proxies().isProxyListLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.proxies().mtProxyList().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.proxies().retryProxyListAsync(); },
     [](ProgramLoadsTest &t) { return !t.proxies().isProxyListLoadFailed() && !t.proxies().mtProxyList().isEmpty(); }},
    {"balance", "GET", "/user", [](ProgramLoadsTest &t) { t.balance(); },
     [](ProgramLoadsTest &t) { return t.balance().isBalanceLoadFailed(); },
     [](ProgramLoadsTest &t) { return !t.balance().isBalanceLoaded(); },
     [](ProgramLoadsTest &t) { return t.balance().retryBalanceAsync(); },
     [](ProgramLoadsTest &t) { return t.balance().isBalanceLoaded(); }},
    {"payment systems", "GET", "/payment-methods", [](ProgramLoadsTest &t) { t.balance(); },
     [](ProgramLoadsTest &t) { return t.balance().isPaymentMethodsLoadFailed(); },
     [](ProgramLoadsTest &t) {
         // The flag and the list are checked together: a list that is empty but marked loaded
         // would tell the user there are no payment systems, which nobody knows after a failed
         // load.
         return !t.balance().isPaymentMethodsLoaded() && t.balance().paymentMethodsList().isEmpty();
     },
     [](ProgramLoadsTest &t) { return t.balance().retryPaymentMethodsAsync(); },
     [](ProgramLoadsTest &t) {
         return t.balance().isPaymentMethodsLoaded() && !t.balance().paymentMethodsList().isEmpty();
     }},
    {"operations", "GET", "/payments", [](ProgramLoadsTest &t) { t.balance(); },
     [](ProgramLoadsTest &t) { return t.balance().isOperationsLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.balance().operations().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.balance().retryOperationsAsync(); },
     [](ProgramLoadsTest &t) { return !t.balance().isOperationsLoadFailed() && !t.balance().operations().isEmpty(); }},
    // The figures and coupons load together, and the screen's Retry is live only once both have
    // answered: failed means failed with the other half in.
    {"partner figures", "GET", "/pp/info", [](ProgramLoadsTest &t) { t.partner(); },
     [](ProgramLoadsTest &t) { return t.partner().isLoadFailed() && !t.partner().isLoading(); },
     [](ProgramLoadsTest &t) { return !t.partner().isLoaded(); },
     [](ProgramLoadsTest &t) { return t.partner().retryAsync(); },
     [](ProgramLoadsTest &t) { return t.partner().isLoaded(); }},
    {"partner coupons", "GET", "/pp/coupons", [](ProgramLoadsTest &t) { t.partner(); },
     [](ProgramLoadsTest &t) { return t.partner().isLoadFailed() && !t.partner().isLoading(); },
     [](ProgramLoadsTest &t) { return !t.partner().isLoaded(); },
     [](ProgramLoadsTest &t) { return t.partner().retryAsync(); },
     [](ProgramLoadsTest &t) { return t.partner().isLoaded(); }},
    {"price list", "GET", "/landing/table-prices", [](ProgramLoadsTest &t) { t.shop(); },
     [](ProgramLoadsTest &t) { return t.shop().isSubscriptionsError(); },
     [](ProgramLoadsTest &t) { return t.shop().subscriptionsList().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.shop().fetchSubscriptionsAsync(); },
     [](ProgramLoadsTest &t) { return !t.shop().isSubscriptionsError() && !t.shop().subscriptionsList().isEmpty(); }},
    {"orders", "GET", "/orders", [](ProgramLoadsTest &t) { t.orders(); },
     [](ProgramLoadsTest &t) { return t.orders().isOrdersLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.orders().ordersList().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.orders().retryOrdersAsync(); },
     [](ProgramLoadsTest &t) { return !t.orders().isOrdersLoadFailed() && !t.orders().ordersList().isEmpty(); }},
    {"account", "GET", "/user", [](ProgramLoadsTest &t) { t.settings(); },
     [](ProgramLoadsTest &t) { return t.settings().isUserLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.settings().user().email.isEmpty(); },
     [](ProgramLoadsTest &t) { return t.settings().fetchUserAsync(); },
     [](ProgramLoadsTest &t) { return !t.settings().isUserLoadFailed() && !t.settings().user().email.isEmpty(); }},
    // The lists themselves, not the search hits (which stay empty without a query).
    {"tags", "GET", "/tags", [](ProgramLoadsTest &t) { t.settings(); },
     [](ProgramLoadsTest &t) { return t.settings().isTagsLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.settings().tagsList().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.settings().retryTagsAsync(); },
     [](ProgramLoadsTest &t) { return !t.settings().isTagsLoadFailed() && !t.settings().tagsList().isEmpty(); }},
    {"allowed addresses", "GET", "/accessips", [](ProgramLoadsTest &t) { t.settings(); },
     [](ProgramLoadsTest &t) { return t.settings().isAccessipLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.settings().accessIpList().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.settings().retryAccessipsAsync(); },
     [](ProgramLoadsTest &t) {
         return !t.settings().isAccessipLoadFailed() && !t.settings().accessIpList().isEmpty();
     }},
    {"tickets", "GET", "/tickets", [](ProgramLoadsTest &t) { t.tickets(); },
     [](ProgramLoadsTest &t) { return t.tickets().isTicketsLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.tickets().tickets().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.tickets().retryTicketsAsync(); },
     [](ProgramLoadsTest &t) { return !t.tickets().isTicketsLoadFailed() && !t.tickets().tickets().isEmpty(); }},
    {"FAQ", "GET", "/faq", [](ProgramLoadsTest &t) { t.directory(); },
     [](ProgramLoadsTest &t) { return t.directory().isFaqLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.directory().faqList()->rowCount() == 0; },
     [](ProgramLoadsTest &t) { return t.directory().retryFaqAsync(); },
     [](ProgramLoadsTest &t) { return !t.directory().isFaqLoadFailed() && t.directory().faqList()->rowCount() > 0; }},
    {"countries", "GET", "/landing/countries", [](ProgramLoadsTest &t) { t.directory(); },
     [](ProgramLoadsTest &t) { return t.directory().isCountriesLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.directory().countriesList()->rowCount() == 0; },
     [](ProgramLoadsTest &t) { return t.directory().retryCountriesAsync(); },
     [](ProgramLoadsTest &t) {
         // The directory hands its lists out as models, so the row count takes the place of
         // isEmpty().
         return !t.directory().isCountriesLoadFailed() && t.directory().countriesList()->rowCount() > 0;
     }},
    {"privacy policy", "GET", "/content", [](ProgramLoadsTest &t) { t.directory(); },
     [](ProgramLoadsTest &t) { return t.directory().isPolicyLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.directory().policyContent().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.directory().retryDocumentAsync(QStringLiteral("policy")); },
     [](ProgramLoadsTest &t) {
         // The fault and the request count see only "/content" for both documents; the key given
         // to the retry and the flag read here are what make this row about the policy.
         return !t.directory().isPolicyLoadFailed() && !t.directory().policyContent().isEmpty();
     }},
    {"user agreement", "GET", "/content", [](ProgramLoadsTest &t) { t.directory(); },
     [](ProgramLoadsTest &t) { return t.directory().isAgreementLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.directory().agreementContent().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.directory().retryDocumentAsync(QStringLiteral("agreement")); },
     [](ProgramLoadsTest &t) {
         return !t.directory().isAgreementLoadFailed() && !t.directory().agreementContent().isEmpty();
     }},
    {"conversation", "GET", "/tickets/<id>/messages", [](ProgramLoadsTest &t) { t.openFirstTicket(); },
     [](ProgramLoadsTest &t) { return t.tickets().isMessagesLoadFailed(); },
     [](ProgramLoadsTest &t) { return t.tickets().selectedTicketMessages().isEmpty(); },
     [](ProgramLoadsTest &t) { return t.tickets().retryMessagesAsync(); },
     [](ProgramLoadsTest &t) {
         // The loading flag is part of the condition so that messages shown while a request is
         // still running do not count as the retry's result. The path of this row holds "<id>"
         // where the ticket's number goes, since the table is written before any ticket is known.
         return !t.tickets().isMessagesLoadFailed() && !t.tickets().isLoadingMessages()
                && !t.tickets().selectedTicketMessages().isEmpty();
     }},
};

// Three ways to get no usable answer: an error status, a connection cut off, and silence. The
// store has to end up in the same failed state after each.
const LoadFault loadFaults[] = {
    {"status503", [] { return FakeFault::status(503); }},
    {"dropped", [] { return FakeFault::dropConnection(); }},
    // Held on the fake clock: the driver moves it on to the client's time limit.
    {"timedOut", [] { return FakeFault::held(); }},
};

// The order carries the test: fault first, then the session, the failed state, the check for a
// false value, a server that answers again, and only then the retry.
TEST_P(ProgramLoadsTest, AFailedLoadIsFailedWithNoValueAndItsRetryLoadsIt)
{
    const auto &[load, fault] = GetParam();
    // The fault is added while the server is being set up, because the session start already sends
    // most of these requests; added later, it could miss a load that had succeeded.
    ASSERT_NO_FATAL_FAILURE(openSignedIn([&](FakeWebApi &server) {
        // Narrowed to one method and path, so that other requests, such as those to other paths
        // during the sign-in, are answered as usual.
        server.addFault(fault.make().on(QString::fromLatin1(load.method), QString::fromLatin1(load.path)));
    }));
    ASSERT_NO_FATAL_FAILURE(load.start(*this));
    ASSERT_TRUE(settleUntil([&] { return load.isFailed(*this); })) << "the store never read the load as failed";
    // A plain expectation, so the retry is still tried when this one does not hold.
    EXPECT_TRUE(load.showsNoValue(*this)) << "a failed load shows no value";

    // A second request of the same load (a store's and its service's own) may still be held:
    // answered now, it cannot stand in the retry's way.
    api.clearFaults();
    // Held requests come from the timedOut case. They are let go after the faults are cleared, so
    // a request that follows from the released answer meets no fault.
    api.releaseHeld();
    // Taken after the failed phase, so the message below counts the later requests alone: 2 before
    // and 3 at the end prints 1. A printed 0 means that the retry sent nothing to this path.
    const qsizetype requestsBefore = api.requestsTo(QString::fromLatin1(load.path)).size();
    shared::spawn(load.retry(*this));
    ASSERT_TRUE(settleUntil([&] { return load.isLoaded(*this); }))
        << "the retry never brought the value; requests to " << load.path << " since the retry: "
        << api.requestsTo(QString::fromLatin1(load.path)).size() - requestsBefore;
    // Not a repeat for every row: the balance, the payment systems and the partner rows have an
    // isLoaded that does not look at the failure flag.
    EXPECT_FALSE(load.isFailed(*this));
}

// GoogleTest takes only letters, digits and underscores in a case name and wants each name once.
// "MTProto proxies" with "dropped" becomes "MTProto_proxies_dropped"; two loads named "a b" and
// "a-b" would collide.
std::string loadCaseName(const ::testing::TestParamInfo<std::tuple<AccountLoad, LoadFault>> &info)
{
    std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    for (char &c : name) {
        // The cast matters where char is signed: a negative value passed to isalnum is undefined
        // behaviour.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

// Each load is paired with each fault, so one new row in the load table brings three cases.
INSTANTIATE_TEST_SUITE_P(AccountLoads, ProgramLoadsTest,
                         ::testing::Combine(::testing::ValuesIn(accountLoads), ::testing::ValuesIn(loadFaults)),
                         loadCaseName);

} // namespace
} // namespace tervane::testing
