// The proxy list's pending choice (which rows are marked, when "Select" shows), its rows in list
// order, and its texts in both languages.
#include "qml/proxy/pending_proxy_choice.h"
#include "qml/proxy/proxy_list_format.h"
#include "qml/proxy/proxy_rows.h"
#include "testing/support/fake_clock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tervane;
using app::PendingProxyChoice;
using app::ProxyListFormat;
using Action = ProxyListFormat::ActionWithProxy;

namespace {

// Sets the id and leaves the other fields at their defaults, so two calls with the same id build
// the same contents. The unchanged-list check in ProxyRowsTest relies on that.
domain::ProxyModel purchased(qint64 id)
{
    domain::ProxyModel proxy;
    proxy.id = id;
    return proxy;
}

// Local proxies are identified by localId, not id, so the helpers for the two kinds are not
// interchangeable.
domain::LocalProxyModel local(qint64 id)
{
    domain::LocalProxyModel proxy;
    proxy.localId = id;
    return proxy;
}

TEST(PendingProxyChoiceTest, MarksAndSelectFollowThePendingChoiceAndTheProxyInUse)
{
    // Each name says which proxy is tapped, judged by the store's current ones. purchasedInUse
    // taps proxy 1 even in the case where a local proxy is in use; there the tap is a real change
    // and "Select" must show.
    enum class Tap { none, purchasedInUse, otherPurchased, localInUse, otherLocal };
    struct Case {
        const char *name;
        bool isGuest;
        bool usesLocalProxy;
        Tap tap;
        // -1 means that no row of this kind is marked. In each case exactly one of the two marks
        // is -1, since a choice of one kind takes the mark from the other.
        qint64 markedProxy;
        qint64 markedLocal;
        bool showsSelect;
    };
    // Purchased proxy 1 and local proxy 7 are the store's current ones.
    const Case cases[] = {
        {"purchased in use, no tap", false, false, Tap::none, 1, -1, false},
        {"local in use, no tap", false, true, Tap::none, -1, 7, false},
        {"tap the purchased in use", false, false, Tap::purchasedInUse, 1, -1, false},
        {"tap another purchased", false, false, Tap::otherPurchased, 2, -1, true},
        {"tap a local while purchased in use", false, false, Tap::localInUse, -1, 7, true},
        {"tap the local in use", false, true, Tap::localInUse, -1, 7, false},
        {"tap another local", false, true, Tap::otherLocal, -1, 8, true},
        {"tap the purchased current while a local is in use", false, true, Tap::purchasedInUse, 1, -1, true},
        {"guest, no tap", true, false, Tap::none, -1, 7, false},
        {"guest taps the local in use", true, false, Tap::localInUse, -1, 7, false},
        {"guest taps another local", true, false, Tap::otherLocal, -1, 8, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PendingProxyChoice choice;
        // The guest cases leave usesLocalProxy false and still expect local 7 to be marked,
        // although purchased proxy 1 is set as current. Being a guest is enough to make the local
        // proxy count as the one in use.
        choice.setIsGuest(c.isGuest);
        choice.setUsesLocalProxy(c.usesLocalProxy);
        choice.setCurrentProxy(purchased(1));
        // Passed as a QVariant so that "no local proxy" can be expressed too: the next test hands
        // over an empty one.
        choice.setCurrentLocalProxy(QVariant::fromValue(local(7)));
        switch (c.tap) {
        case Tap::none:
            break;
        case Tap::purchasedInUse:
            choice.choosePurchased(purchased(1));
            break;
        case Tap::otherPurchased:
            choice.choosePurchased(purchased(2));
            break;
        case Tap::localInUse:
            choice.chooseLocal(local(7));
            break;
        case Tap::otherLocal:
            choice.chooseLocal(local(8));
            break;
        }
        EXPECT_EQ(choice.markedProxyId(), c.markedProxy);
        EXPECT_EQ(choice.markedLocalId(), c.markedLocal);
        EXPECT_EQ(choice.showsSelect(), c.showsSelect);
    }
}

TEST(PendingProxyChoiceTest, OneKindOfChoiceReplacesTheOtherAndClearingForgetsBoth)
{
    PendingProxyChoice choice;
    choice.setCurrentProxy(purchased(1));
    // The spy starts after setCurrentProxy, so that call is not counted. The three signals
    // expected below are one each for choosePurchased, chooseLocal and clear; replacing proxy 2
    // with local 9 must therefore announce once, not once for the drop and once for the new
    // choice.
    QSignalSpy changed(&choice, &PendingProxyChoice::changed);
    choice.choosePurchased(purchased(2));
    choice.chooseLocal(local(9));
    EXPECT_FALSE(choice.hasPendingProxy());
    EXPECT_EQ(choice.pendingLocal().localId, 9);
    choice.clear();
    EXPECT_FALSE(choice.hasPendingLocal());
    // With the pending choice gone, the mark falls back to the proxy in use.
    EXPECT_EQ(choice.markedProxyId(), 1);
    EXPECT_EQ(changed.count(), 3);
    // Nothing in use: the empty proxy (id 0) marks no row.
    choice.setCurrentProxy(domain::ProxyModel{});
    EXPECT_EQ(choice.markedProxyId(), -1);
    // With no local proxy in use there is nothing for local 3 to equal, so choosing it counts as a
    // change.
    choice.setCurrentLocalProxy(QVariant());
    choice.chooseLocal(local(3));
    EXPECT_TRUE(choice.showsSelect());
}

TEST(ProxyRowsTest, PurchasedRowsComeFirstThenMtProtoThenLocal)
{
    app::ProxyRows rows;
    // Created before the lists are set, so it watches every insertion. In Fatal mode a model that
    // breaks the item model rules aborts the test program instead of recording a failure.
    QAbstractItemModelTester tester(rows.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&rows, &app::ProxyRows::changed);
    domain::MtProxyModel mt;
    mt.id = 40;
    // The lists are set in the reverse of the expected order, so the order of the rows cannot come
    // from the order of the calls.
    rows.setLocals(QVariant::fromValue(QList<domain::LocalProxyModel>{local(5)}));
    rows.setMtProxies(QVariant::fromValue(QList<domain::MtProxyModel>{mt}));
    rows.setPurchased(QVariant::fromValue(QList<domain::ProxyModel>{purchased(1), purchased(2)}));
    ASSERT_EQ(rows.count(), 4);
    QStringList kinds;
    for (int i = 0; i < rows.count(); ++i)
        kinds << rows.at(i).value(QStringLiteral("kind")).toString();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("purchased"), QStringLiteral("purchased"), QStringLiteral("mtProto"),
                                  QStringLiteral("local")}));
    EXPECT_EQ(rows.at(2).value(QStringLiteral("proxy")).value<domain::MtProxyModel>().id, 40);
    // Four rows have indexes 0 to 3. One past the end and -1 both give an empty map, so a caller
    // may ask with a stale index.
    EXPECT_TRUE(rows.at(4).isEmpty());
    EXPECT_TRUE(rows.at(-1).isEmpty());
    EXPECT_TRUE(rows.containsPurchased(2));
    // 5 is the id of the local row, which must not count as purchased.
    EXPECT_FALSE(rows.containsPurchased(5));
    EXPECT_EQ(rows.purchasedIds(), (QVariantMap{{QStringLiteral("1"), true}, {QStringLiteral("2"), true}}));
    // An unchanged list announces nothing.
    const int announced = changed.count();
    // A newly built list with equal contents: the comparison has to be by value for this to stay
    // silent.
    rows.setPurchased(QVariant::fromValue(QList<domain::ProxyModel>{purchased(1), purchased(2)}));
    EXPECT_EQ(changed.count(), announced);
}

TEST(ProxyRowsTest, ADelegatesRowFollowsAnEditOfItsProxyAtTheSameIndex)
{
    app::ProxyRows rows;
    QAbstractItemModelTester tester(rows.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setPurchased(QVariant::fromValue(QList<domain::ProxyModel>{purchased(1), purchased(2)}));
    app::ProxyRow row;
    QSignalSpy changed(&row, &app::ProxyRow::rowChanged);
    row.setSource(&rows);
    row.setIndex(1);
    EXPECT_EQ(row.row().value(QStringLiteral("proxy")).value<domain::ProxyModel>().id, 2);

    // Same count, same index, new contents: the delegate sees the edit.
    domain::ProxyModel edited = purchased(2);
    edited.comment = QStringLiteral("edited");
    rows.setPurchased(QVariant::fromValue(QList<domain::ProxyModel>{purchased(1), edited}));
    EXPECT_EQ(row.row().value(QStringLiteral("proxy")).value<domain::ProxyModel>().comment, QStringLiteral("edited"));
    const int announced = changed.count();
    // The MTProto row lands at index 2, after the two purchased ones. The rows change, but index 1
    // still holds the same proxy, so rowChanged must not fire.
    rows.setMtProxies(QVariant::fromValue(QList<domain::MtProxyModel>{domain::MtProxyModel{}}));
    EXPECT_EQ(changed.count(), announced) << "a change elsewhere leaves the row alone";

    row.setIndex(5);
    EXPECT_TRUE(row.row().isEmpty());
}

TEST(ProxyListFormatTest, ActionTitlesAreShortForAllProxiesAndLongForOne)
{
    struct Case {
        Action action;
        bool isForAllProxy;
        const char *english;
        const char *russian;
    };
    const Case cases[] = {
        {Action::notes, false, "Notes", "Заметки"},
        {Action::changeType, true, "Change type", "Изменить тип"},
        {Action::changeType, false, "Change proxy type", "Изменить тип прокси"},
        {Action::autoExtend, true, "Auto\u2011renewal", "Автопродление"},
        {Action::autoExtend, false, "Proxy auto\u2011renewal", "Автопродление прокси"},
        {Action::extend, true, "Extend", "Продлить"},
        {Action::extend, false, "Extend proxy", "Продлить прокси"},
        {Action::moreDetails, false, "More details", "Подробнее"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProxyListFormat::actionTitle(c.action, c.isForAllProxy, QStringLiteral("en")), QString::fromUtf8(c.english));
        EXPECT_EQ(ProxyListFormat::actionTitle(c.action, c.isForAllProxy, QStringLiteral("ru")), QString::fromUtf8(c.russian));
    }
}

TEST(ProxyListFormatTest, BulkLabelsCountTheTickedProxiesAndPeriodsReadInDays)
{
    EXPECT_EQ(ProxyListFormat::bulkActionLabel(Action::changeType, 0, QStringLiteral("en")),
              QStringLiteral("Change type of selected (0)"));
    EXPECT_EQ(ProxyListFormat::bulkActionLabel(Action::autoExtend, 3, QStringLiteral("en")),
              QString::fromUtf8("Auto\u2011renew selected (3)"));
    EXPECT_EQ(ProxyListFormat::bulkActionLabel(Action::autoExtend, 3, QStringLiteral("ru")),
              QStringLiteral("Автопродление для выбранных (3)"));
    EXPECT_EQ(ProxyListFormat::bulkActionLabel(Action::extend, 12, QStringLiteral("ru")),
              QStringLiteral("Продлить выбранные (12)"));
    EXPECT_EQ(ProxyListFormat::bulkActionLabel(Action::changeType, 1, QStringLiteral("ru")),
              QStringLiteral("Изменить тип выбранных (1)"));
    // Notes and details have no bulk form; an empty label says so.
    EXPECT_TRUE(ProxyListFormat::bulkActionLabel(Action::notes, 2, QStringLiteral("en")).isEmpty());
    EXPECT_TRUE(ProxyListFormat::bulkActionLabel(Action::moreDetails, 2, QStringLiteral("en")).isEmpty());

    EXPECT_EQ(ProxyListFormat::periods(), (QList<int>{5, 30, 90, 360}));
    EXPECT_EQ(ProxyListFormat::periodLabel(5, QStringLiteral("en")), QStringLiteral("5 days"));
    // The Russian word does not change with the number.
    EXPECT_EQ(ProxyListFormat::periodLabel(30, QStringLiteral("ru")), QStringLiteral("30 дней"));
    EXPECT_EQ(ProxyListFormat::protocolMenuLabel(shared::TypeProxyEnum::shadowsocks), QStringLiteral("SHADOWSOCKS"));
    EXPECT_EQ(ProxyListFormat::actionFromName(QStringLiteral("extend")), Action::extend);
    // A missing name and an unknown one both fall back to changeType, so the result alone cannot
    // tell a bad name from a real "changeType".
    EXPECT_EQ(ProxyListFormat::actionFromName(QVariant()), Action::changeType);
    EXPECT_EQ(ProxyListFormat::actionFromName(QStringLiteral("bogus")), Action::changeType);
    EXPECT_EQ(ProxyListFormat::actionName(Action::autoExtend), QStringLiteral("autoExtend"));
}

TEST(ProxyListFormatTest, TheMtProtoBadgeCountsWholeDaysTruncatedTowardZero)
{
    const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    ProxyListFormat format(std::make_shared<tervane::testing::FakeClock>(now));
    struct Case {
        const char *name;
        qint64 secondsLeft;
        bool shown;
        const char *text;
        bool expiring;
    };
    // Whole days are secondsLeft / 86400 with the fraction dropped: -18000 gives 0, so a proxy
    // that ended five hours ago still shows "0 days", while -86400 gives -1 and hides the badge.
    // The extra 60 seconds keep the later cases off the exact day boundary. Expiring holds from 0
    // to 4 days and ends at 5.
    const Case cases[] = {
        {"a day past", -86400, false, "", false},
        {"hours past", -5 * 3600, true, "0 days", true},
        {"one day", 86400 + 60, true, "1 day", true},
        {"four days", 4 * 86400 + 60, true, "4 days", true},
        {"five days", 5 * 86400 + 60, true, "5 days", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The end date goes in as ISO text, as the badge parses it itself; a UTC time is written
        // with its "Z", so the local time zone cannot shift the count.
        const auto badge = format.mtDaysBadge(now.addSecs(c.secondsLeft).toString(Qt::ISODate), QStringLiteral("en"));
        EXPECT_EQ(badge.shown, c.shown);
        EXPECT_EQ(badge.text, QString::fromLatin1(c.text));
        EXPECT_EQ(badge.expiring, c.expiring);
    }
    // In Russian 21 takes the singular form, like 1, so a test for the number 1 alone would give
    // the wrong word here.
    EXPECT_EQ(format.mtDaysBadge(now.addDays(21).toString(Qt::ISODate), QStringLiteral("ru")).text,
              QStringLiteral("21 день"));
    // An unreadable end date shows no badge rather than "0 days".
    EXPECT_FALSE(format.mtDaysBadge(QStringLiteral("soon"), QStringLiteral("en")).shown);
}

} // namespace
