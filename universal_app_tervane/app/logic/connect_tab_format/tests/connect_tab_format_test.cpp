// What the connect tab derives from the proxy state: the card's make-up, the button's words, the
// latency texts and colours, the days badge and the time left.
#include "app/logic/connect_tab_format/connect_tab_format.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

using namespace tervane;
using app::ConnectTabFormat;
using CardAction = ConnectTabFormat::CardAction;
using shared::StateProxy;

namespace {

// The one instant behind the whole suite: the fake clock is built from it and endIn() adds offsets
// to it, so each expected text depends on the offset alone, not on the day the test runs.
const QDateTime now(QDate(2026, 3, 10), QTime(9, 30), Qt::UTC);

// GoogleTest builds this fixture anew for each TEST_F, so no test sees a formatter that another
// one has used.
class ConnectTabFormatTest : public ::testing::Test {
protected:
    ConnectTabFormat format{std::make_shared<tervane::testing::FakeClock>(now)};

    // Gives an end date in the text form that the formatter parses. As the base is UTC, the text
    // carries its zone: endIn(1800) is "2026-03-10T10:00:00Z", which reads as the same instant in
    // any local time zone.
    static QString endIn(qint64 seconds) { return now.addSecs(seconds).toString(Qt::ISODate); }
};

TEST_F(ConnectTabFormatTest, TheCardOffersWhatTheUserCanDoNext)
{
    struct Case {
        const char *name;
        StateProxy state;
        bool hasSelectedProxy;
        bool hasAvailableProxies;
        bool isGuest;
        int protocols;
        ConnectTabFormat::CurrentProxyCard expected;
    };
    // The expected values are positional. In these rows the first flag needs both a selection and
    // a state other than disabled, and the last needs that plus at least one protocol: "key while
    // disabled" has 2 protocols and still ends in false. The fourth flag is set only for the
    // non-guest who has neither a selection nor a list, the one row that offers buying and adding
    // together.
    const Case cases[] = {
        {"guest without proxies", StateProxy::disabled, false, false, true, 0,
         {false, CardAction::addProxy, true, false, false}},
        {"user without proxies: buy, then add", StateProxy::disabled, false, false, false, 0,
         {false, CardAction::buyProxy, true, true, false}},
        {"user with proxies, none selected", StateProxy::disabled, false, true, false, 0,
         {false, CardAction::selectProxy, true, false, false}},
        {"selected and off", StateProxy::off, true, true, false, 2, {true, CardAction::selectProxy, true, false, true}},
        {"selected, no protocols", StateProxy::on, true, true, false, 0,
         {true, CardAction::selectProxy, true, false, false}},
        // A selection key while the state is still disabled does not count as a selection.
        {"key while disabled", StateProxy::disabled, true, true, false, 2,
         {false, CardAction::selectProxy, true, false, false}},
        // A connected proxy that is no longer listed: no lower block at all.
        {"selected, list emptied", StateProxy::on, true, false, false, 1,
         {true, CardAction::buyProxy, false, false, true}},
    };
    for (const Case &c : cases) {
        // EXPECT_EQ carries on after a failure, so the row's name has to be in the trace to tell
        // which rows broke.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConnectTabFormat::currentProxyCard(c.state, c.hasSelectedProxy, c.hasAvailableProxies, c.isGuest,
                                                     c.protocols),
                  c.expected);
    }
    EXPECT_EQ(format.cardActionLabel(CardAction::selectProxy, QStringLiteral("ru")), QStringLiteral("Выбрать"));
    EXPECT_EQ(format.cardActionLabel(CardAction::addProxy, QStringLiteral("en")), QStringLiteral("Add proxy"));
    EXPECT_EQ(format.cardActionLabel(CardAction::buyProxy, QStringLiteral("ru")), QStringLiteral("Купить прокси"));
}

TEST_F(ConnectTabFormatTest, TheStatusAndTheFailureFollowTheState)
{
    // The same non-empty message is tried in three states to show that the state decides: only off
    // reports it. Off with an empty message reports nothing, so both conditions are needed.
    const QString failure = QStringLiteral("Connection failed");
    EXPECT_EQ(format.statusTitle(StateProxy::on, QStringLiteral("en")), QStringLiteral("Connected"));
    EXPECT_EQ(format.statusTitle(StateProxy::pending, QStringLiteral("ru")), QStringLiteral("Нет подключения"));
    EXPECT_TRUE(format.showsConnectError(StateProxy::off, failure));
    EXPECT_FALSE(format.showsConnectError(StateProxy::off, QString()));
    EXPECT_FALSE(format.showsConnectError(StateProxy::pending, failure));
    EXPECT_FALSE(format.showsConnectError(StateProxy::on, failure));
}

TEST_F(ConnectTabFormatTest, LatencyTextAndColourByValue)
{
    // The latency is a QVariant because a missing measurement has more than one form here: an
    // invalid variant, a null pointer or a negative number. A variant made from nullptr still
    // counts as valid in Qt, so a validity check alone would not catch it.
    struct Case {
        QVariant latency;
        bool testing;
        const char *language;
        const char *text;
        QRgb colour;
    };
    // The pairs 99/100 and 299/300 pin the band edges: 1 to 99 is green, 100 to 299 amber, and red
    // starts at 300. Zero is a finished test that timed out, so it keeps its word even while
    // testing. The testing flag only swaps the dash for an ellipsis when there is no measurement;
    // 2500 under test still reads "2500ms".
    const Case cases[] = {
        {QVariant(), false, "en", "—", 0xFFCBCBCB},
        {QVariant(), true, "en", "…", 0xFFCBCBCB},
        {QVariant::fromValue(nullptr), false, "en", "—", 0xFFCBCBCB},
        {0, false, "en", "timeout", 0xFFCBCBCB},
        {0, true, "ru", "таймаут", 0xFFCBCBCB},
        {1, false, "en", "1ms", 0xFF61C67B},
        {99, false, "en", "99ms", 0xFF61C67B},
        {100, false, "en", "100ms", 0xFFF6BA40},
        {299, false, "ru", "299ms", 0xFFF6BA40},
        {300, false, "en", "300ms", 0xFFEC3641},
        {2500, true, "en", "2500ms", 0xFFEC3641},
        // The core's "not measured" (-1, or any value below zero) is no measurement.
        {-1, false, "en", "—", 0xFFCBCBCB},
        {-1, true, "ru", "…", 0xFFCBCBCB},
        {-250, false, "en", "—", 0xFFCBCBCB},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.latency.toString().toStdString());
        // The expected texts hold a dash, an ellipsis and Cyrillic letters, which take several
        // bytes each and must be decoded as UTF-8. The language codes are plain ASCII, so Latin-1
        // is enough for them.
        EXPECT_EQ(format.latencyText(c.latency, c.testing, QString::fromLatin1(c.language)), QString::fromUtf8(c.text));
        // The colour call takes no testing flag, so a row's colour must hold whether or not a test
        // is running. Comparing rgba() includes the opaque alpha byte, the leading FF.
        EXPECT_EQ(format.latencyColor(c.latency).rgba(), c.colour);
    }
}

TEST_F(ConnectTabFormatTest, TheDaysBadgeCountsDaysThenHoursAndHidesOnceExpired)
{
    struct Case {
        qint64 secondsLeft;
        const char *language;
        ConnectTabFormat::DaysBadge expected;
    };
    // The extra 60 seconds show that a started unit is dropped: 21 * 86400 + 60 seconds is 21
    // days, and 1800 seconds is 0 hours. Below one day the unit changes to hours. The last flag is
    // off at 5 days and on at 4. The Russian rows cover three plural forms: 21 день, 4 дня, 10
    // часов. An empty {} stands for the default badge.
    const Case cases[] = {
        {21 * 86400 + 60, "en", {true, QStringLiteral("21 days"), false}},
        {21 * 86400 + 60, "ru", {true, QStringLiteral("21 день"), false}},
        {5 * 86400 + 60, "en", {true, QStringLiteral("5 days"), false}},
        {4 * 86400 + 60, "ru", {true, QStringLiteral("4 дня"), true}},
        {86400 + 60, "en", {true, QStringLiteral("1 day"), true}},
        {10 * 3600 + 60, "ru", {true, QStringLiteral("10 часов"), true}},
        {1800, "en", {true, QStringLiteral("0 hours"), true}},
        {-1800, "en", {}},
        {-3 * 86400, "en", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        EXPECT_EQ(format.daysBadge(endIn(c.secondsLeft), QString::fromLatin1(c.language)), c.expected);
    }
    // An unreadable end date is no badge, not a proxy that ends now.
    EXPECT_EQ(format.daysBadge(QStringLiteral("not a date"), QStringLiteral("en")), ConnectTabFormat::DaysBadge{});
    EXPECT_EQ(format.daysBadge(QString(), QStringLiteral("en")), ConnectTabFormat::DaysBadge{});
}

TEST_F(ConnectTabFormatTest, TheTimeLeftReadsAsDaysAndHoursAndNeverBelowZero)
{
    // 190860 seconds split into 2 whole days and 5 whole hours; the remaining 60 seconds are
    // dropped.
    EXPECT_EQ(format.remainingTime(endIn(2 * 86400 + 5 * 3600 + 60), QStringLiteral("en")),
              QStringLiteral("2 days 5 hours"));
    EXPECT_EQ(format.remainingTime(endIn(2 * 86400 + 5 * 3600 + 60), QStringLiteral("ru")),
              QStringLiteral("2 дня 5 часов"));
    // Thirty hours past the end, both parts stop at zero instead of turning negative. Unlike the
    // badge, which disappears, this text stays.
    EXPECT_EQ(format.remainingTime(endIn(-30 * 3600), QStringLiteral("en")), QStringLiteral("0 days 0 hours"));
    // A missing or non-ISO date gives an empty text, which keeps "unknown" apart from the "0 days
    // 0 hours" of an expired proxy.
    EXPECT_EQ(format.remainingTime(QString(), QStringLiteral("en")), QString());
    EXPECT_EQ(format.remainingTime(QStringLiteral("31.12.2026"), QStringLiteral("en")), QString());
}

TEST_F(ConnectTabFormatTest, TheButtonWordsAndTheLabelsOfTypesProtocolsAndTraffic)
{
    // The title names what a press will do, not the present state, so on reads "OFF". While
    // pending there is no word at all.
    EXPECT_EQ(format.buttonTitle(StateProxy::on), QStringLiteral("OFF"));
    EXPECT_EQ(format.buttonTitle(StateProxy::disabled), QStringLiteral("ON"));
    EXPECT_EQ(format.buttonTitle(StateProxy::pending), QString());
    EXPECT_EQ(format.buttonSubtitle(StateProxy::on, QStringLiteral("ru")), QStringLiteral("ОТКЛЮЧИТЬ"));
    EXPECT_EQ(format.buttonSubtitle(StateProxy::off, QStringLiteral("en")), QStringLiteral("ENABLE"));

    EXPECT_EQ(format.protocolLabel(shared::TypeProxyEnum::shadowsocks), QStringLiteral("Shadowsocks"));
    // The unit step is 1024: 1536 / 1024 = 1.5.
    EXPECT_EQ(format.trafficText(1536), QStringLiteral("1.5KB"));
}

} // namespace
