// The C++ behind the proxy details, notes and local-proxy form screens: the texts derived from a
// proxy, the chip editor's chosen list with its limit and server-confirmed removals, and the
// factory that gives each form page its own store.
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/local_proxy_form_store.h"
#include "app/logic/proxy/proxy_chips_editor.h"
#include "app/logic/proxy/proxy_details_format.h"
#include "app/logic/proxy/proxy_store.h"
#include "testing/program/program_test.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "domain/entities/access_ip_model.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/tags_model.h"
#include "shared/json/json.h"
#include "shared/l10n/localization.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/support/fake_clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tervane;
using app::ProxyChipKind;
using app::ProxyChipsEditor;
using app::ProxyDetailsFormat;
using shared::TypeProxyEnum;

namespace {

// Every date in the format tests is counted from this fixed UTC noon, which the fake clock also
// starts from, so the expected day counts don't depend on when the tests run.
const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

QString inDays(int days)
{
    // The extra minute keeps the end date just past a whole number of days: inDays(1) is 12:01 on
    // 2 January, so cutting the difference down to full days gives 1 with a minute to spare.
    return now.addDays(days).addSecs(60).toString(Qt::ISODate);
}

domain::TagsModel tag(qint64 id, const char *value, shared::TagsColor color = shared::TagsColor::green)
{
    // Only id, value and colour are set and the rest stays at the model's defaults. The value is
    // read as Latin-1, so callers have to pass plain text and not Cyrillic.
    domain::TagsModel result;
    result.id = id;
    result.value = QString::fromLatin1(value);
    result.color = color;
    return result;
}

domain::AccessIpModel address(qint64 id, const char *value)
{
    domain::AccessIpModel result;
    result.id = id;
    result.value = QString::fromLatin1(value);
    return result;
}

class ProxyDetailsFormatTest : public ::testing::Test {
protected:
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>(now);
    // Members are initialised in the order they are declared, so clock has to stay above format,
    // which is built from it.
    ProxyDetailsFormat format{clock};
};

TEST_F(ProxyDetailsFormatTest, RemainingTimeInMonthsOfThirtyDaysAndDays)
{
    struct Case {
        int days;
        const char *english;
        const char *russian;
    };
    // A month counts as 30 days whatever the calendar says: 45 is 30 + 15, and 365 is 12 × 30 + 5.
    // Below 30 days the month part is dropped, while a zero day part stays, as in "2 months 0
    // days". The Russian column also covers the plural forms: месяц, месяца and месяцев, день and
    // дней.
    const Case cases[] = {
        {45, "1 month 15 days", "1 месяц 15 дней"},
        {29, "29 days", "29 дней"},
        {365, "12 months 5 days", "12 месяцев 5 дней"},
        {60, "2 months 0 days", "2 месяца 0 дней"},
        {1, "1 day", "1 день"},
    };
    for (const Case &item : cases) {
        EXPECT_EQ(format.remainingText(inDays(item.days), QStringLiteral("en")), QString::fromUtf8(item.english))
            << item.days;
        EXPECT_EQ(format.remainingText(inDays(item.days), QStringLiteral("ru")), QString::fromUtf8(item.russian))
            << item.days;
    }
}

TEST_F(ProxyDetailsFormatTest, RemainingTimeOfAnEmptyPastOrUnreadableDate)
{
    // Here the extra minute goes backwards, so the end lies slightly more than three days ago and
    // the count must be cut towards zero to -3, not rounded down to -4. Only the number is
    // checked; the word after it is left open.
    EXPECT_TRUE(format.remainingText(now.addDays(-3).addSecs(-60).toString(Qt::ISODate), QStringLiteral("en"))
                    .startsWith(QStringLiteral("-3 ")));
    // No end date reads as no time left; a date that cannot be read shows nothing.
    EXPECT_EQ(format.remainingText(QString(), QStringLiteral("en")), QStringLiteral("0 days"));
    EXPECT_EQ(format.remainingText(QStringLiteral("soon"), QStringLiteral("ru")), QString());
}

TEST_F(ProxyDetailsFormatTest, AutoRenewalDatesAndCopyTexts)
{
    EXPECT_EQ(format.autoRenewalText(30, QStringLiteral("en")), QStringLiteral("30 days"));
    EXPECT_EQ(format.autoRenewalText(30, QStringLiteral("ru")), QStringLiteral("30 дней"));
    // Zero days means auto-renewal is off, so a word replaces the count.
    EXPECT_EQ(format.autoRenewalText(0, QStringLiteral("en")), QStringLiteral("Disabled"));
    EXPECT_EQ(format.autoRenewalText(0, QStringLiteral("ru")), QStringLiteral("Отключено"));
    EXPECT_EQ(format.copiedMessage(QStringLiteral("1.2.3.4"), QStringLiteral("en")), QStringLiteral("Copied “1.2.3.4”"));
    EXPECT_EQ(format.copiedMessage(QStringLiteral("1.2.3.4"), QStringLiteral("ru")),
              QStringLiteral("Скопировано ”1.2.3.4”"));
    // The input has no zone offset and its wall-clock time must come out unchanged, as 09:07, with
    // day and month padded to two digits.
    EXPECT_EQ(format.dateText(QStringLiteral("2026-03-05T09:07:00")), QStringLiteral("05.03.2026, 09:07"));
    EXPECT_EQ(format.dateText(QStringLiteral("not a date")), QString());
    EXPECT_EQ(format.maskedText(QStringLiteral("p4ss")), QStringLiteral("••••"));
}

TEST_F(ProxyDetailsFormatTest, VersionAndPortFollowTheProxy)
{
    domain::ProxyModel proxy;
    proxy.portHttp = 8080;
    proxy.portSocks5 = 1080;
    // ipVersion is left at its default for the first two labels, which therefore also show that
    // the default reads as IPv4. Within IPv4 the dedicated type adds the VIP suffix and the shared
    // type adds nothing.
    proxy.ipType = shared::IpType::dedicated;
    EXPECT_EQ(format.versionLabel(proxy), QStringLiteral("IPv4VIP"));
    proxy.ipType = shared::IpType::shared;
    EXPECT_EQ(format.versionLabel(proxy), QStringLiteral("IPv4"));
    proxy.ipVersion = shared::IpVersion::six;
    EXPECT_EQ(format.versionLabel(proxy), QStringLiteral("IPv6"));

    EXPECT_EQ(format.portText(proxy, TypeProxyEnum::http), QStringLiteral("8080"));
    EXPECT_EQ(format.portText(proxy, TypeProxyEnum::socks), QStringLiteral("1080"));
    // vless has no port of its own here and takes the SOCKS5 one.
    EXPECT_EQ(format.portText(proxy, TypeProxyEnum::vless), QStringLiteral("1080"));
}

TEST_F(ProxyDetailsFormatTest, CheckerEntriesForEachPortHttpFirst)
{
    domain::ProxyModel proxy;
    proxy.ip = QStringLiteral("203.0.113.5");
    proxy.username = QStringLiteral("user");
    proxy.password = QStringLiteral("secret");
    // portHttp stays unset, so only the SOCKS5 port yields an entry.
    proxy.portSocks5 = 1080;

    auto entries = format.checkEntries(proxy);
    // The size check is fatal because the lines after it index into the list.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].host, QStringLiteral("203.0.113.5"));
    EXPECT_EQ(entries[0].port, QStringLiteral("1080"));
    EXPECT_EQ(entries[0].username, QStringLiteral("user"));
    EXPECT_EQ(entries[0].password, QStringLiteral("secret"));

    // The internal address is the one the checker can reach.
    proxy.internalIp = QStringLiteral("10.0.0.5");
    proxy.portHttp = 8080;
    entries = format.checkEntries(proxy);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].port, QStringLiteral("8080"));
    EXPECT_EQ(entries[1].port, QStringLiteral("1080"));
    EXPECT_EQ(entries[0].host, QStringLiteral("10.0.0.5"));

    // A port of zero counts as absent. With both gone no entry is left, even though the addresses
    // and credentials are still filled in.
    proxy.portHttp = 0;
    proxy.portSocks5 = 0;
    EXPECT_TRUE(format.checkEntries(proxy).isEmpty());
}

TEST_F(ProxyDetailsFormatTest, ProtocolSelectorPositionsAndMethodTitles)
{
    EXPECT_EQ(format.protocolIndex(TypeProxyEnum::http), 0);
    EXPECT_EQ(format.protocolIndex(TypeProxyEnum::socks), 1);
    // The selector has two positions, so vless maps to -1, meaning no position.
    EXPECT_EQ(format.protocolIndex(TypeProxyEnum::vless), -1);
    EXPECT_EQ(format.protocolAt(0), TypeProxyEnum::http);
    EXPECT_EQ(format.protocolAt(1), TypeProxyEnum::socks);
    using Method = domain::LocalProxyAuthenticationMethod;
    // The lists are compared element by element, so the order of the methods is fixed as well as
    // their presence.
    EXPECT_EQ(format.authenticationMethods(),
              (QList<Method>{Method::ipAddress, Method::credentials, Method::basicHttp, Method::activeDirectory}));
    EXPECT_EQ(format.authenticationTitle(Method::ipAddress, QStringLiteral("ru")), QStringLiteral("По IP-адресу"));
    EXPECT_EQ(format.authenticationTitle(Method::basicHttp, QStringLiteral("en")),
              QStringLiteral("Basic HTTP authentication"));
}

// --- chip editor ---

domain::ProxyModel proxyWithChips()
{
    // Two tags leave room under the limit of five, while three addresses already reach theirs, so
    // one proxy serves both the open and the full case. Tag and address ids don't overlap, so an
    // id alone tells which list the editor holds.
    domain::ProxyModel proxy;
    proxy.id = 12;
    proxy.tags = {tag(1, "work", shared::TagsColor::red), tag(2, "home")};
    proxy.accessIps = {address(7, "198.51.100.1"), address(8, "198.51.100.2"), address(9, "198.51.100.3")};
    return proxy;
}

QList<qint64> chipIds(const ProxyChipsEditor &editor)
{
    QList<qint64> ids;
    // Each chip is a map read by its "id" key, and a chip without one would show up as 0. The
    // order of the chips is kept, so comparisons with this list check the order too.
    for (const QVariant &chip : editor.chips())
        ids << chip.toMap().value(QStringLiteral("id")).toLongLong();
    return ids;
}

TEST(ProxyChipsEditorTest, StartsFromTheProxyAndAddsUpToTheLimit)
{
    ProxyChipsEditor editor;
    // No kind has been set, so the editor loads the tags, its default.
    editor.start(proxyWithChips());
    EXPECT_EQ(chipIds(editor), (QList<qint64>{1, 2}));
    EXPECT_EQ(editor.maxCount(), 5);
    // Tag 1 is the red one, so this pins the colour that its TagsColor gives the chip.
    EXPECT_EQ(editor.chips().first().toMap().value(QStringLiteral("foreground")).value<QColor>(), QColor(0xFFEC3641));

    // Both refusals happen with only two of five places taken, so the limit can't be what causes
    // them.
    EXPECT_FALSE(editor.choose(QVariant::fromValue(tag(2, "home")))) << "already chosen";
    EXPECT_FALSE(editor.choose(QVariant::fromValue(address(3, "192.0.2.1")))) << "an address is not a tag";
    EXPECT_TRUE(editor.choose(QVariant::fromValue(tag(3, "a"))));
    EXPECT_TRUE(editor.choose(QVariant::fromValue(tag(4, "b"))));
    EXPECT_TRUE(editor.choose(QVariant::fromValue(tag(5, "c"))));
    EXPECT_TRUE(editor.isFull());
    // Id 6 is new and of the right type, which leaves the limit as the only ground for refusal.
    // The list below then shows that refused choices changed nothing.
    EXPECT_FALSE(editor.choose(QVariant::fromValue(tag(6, "d")))) << "the sixth tag";
    EXPECT_EQ(chipIds(editor), (QList<qint64>{1, 2, 3, 4, 5}));

    // Addresses stop at three.
    editor.setKind(ProxyChipKind::accessIps);
    // start is called again after the kind changes and this time loads the proxy's addresses in
    // place of the tags.
    editor.start(proxyWithChips());
    EXPECT_EQ(editor.maxCount(), 3);
    EXPECT_TRUE(editor.isFull());
    EXPECT_FALSE(editor.choose(QVariant::fromValue(address(10, "192.0.2.1"))));
}

TEST(ProxyChipsEditorTest, CarriedChipsGoOnlyWhenTheServerRemovedThem)
{
    ProxyChipsEditor editor;
    editor.start(proxyWithChips());
    // Tag 3 joins tags 1 and 2, which came with the proxy, so the editor now holds both sorts of
    // chip.
    editor.choose(QVariant::fromValue(tag(3, "new")));

    EXPECT_TRUE(editor.isCarried(1));
    EXPECT_FALSE(editor.isCarried(3)) << "picked in this sheet";

    // The second argument is the server's verdict on removing that id: false leaves the list as it
    // was, true drops the chip and its carried mark.
    editor.onServerRemoval(1, false);
    EXPECT_EQ(chipIds(editor), (QList<qint64>{1, 2, 3})) << "a failed removal keeps the chip";
    editor.onServerRemoval(1, true);
    EXPECT_EQ(chipIds(editor), (QList<qint64>{2, 3}));
    EXPECT_FALSE(editor.isCarried(1));

    // A chip picked in this sheet goes at once, with no server answer involved.
    editor.remove(3);
    EXPECT_EQ(chipIds(editor), (QList<qint64>{2}));
    const QVariantList items = editor.chosenItems();
    ASSERT_EQ(items.size(), 1);
    // chosenItems returns the domain models themselves and not the maps that chips() gives, so the
    // variant unpacks to a TagsModel.
    EXPECT_EQ(items.first().value<domain::TagsModel>().value, QStringLiteral("home"));
}

TEST(ProxyChipsEditorTest, TextsByKindAndLanguage)
{
    // start is never called: the texts depend only on the kind and the language, and the limits of
    // 5 and 3 appear in the notes without a proxy.
    ProxyChipsEditor editor;
    EXPECT_EQ(editor.title(QStringLiteral("en")), QStringLiteral("Tags"));
    EXPECT_EQ(editor.limitNote(QStringLiteral("ru")), QStringLiteral("Максимум 5 тегов"));
    EXPECT_TRUE(editor.warning(QStringLiteral("en")).isEmpty());
    editor.setKind(ProxyChipKind::accessIps);
    EXPECT_EQ(editor.title(QStringLiteral("ru")), QStringLiteral("Разрешенные IP"));
    EXPECT_EQ(editor.limitNote(QStringLiteral("en")), QStringLiteral("Maximum 3 allowed IPs"));
    EXPECT_EQ(editor.warning(QStringLiteral("ru")), QStringLiteral("Применение изменений может занимать до 10 минут"));
}

// --- the form's factory ---

// The program's factory over its started container, with the desktop side panel beside it.
class LocalProxyFormFactoryTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well, so the program isn't started in a world that failed to open.
        ASSERT_NO_FATAL_FAILURE(openWorld());
        startProgram();
        factory.reset(app::makeLocalProxyFormFactory(shellWiring()));
    }
    void TearDown() override
    {
        // The factory was made from the program's wiring, so it is released before the world
        // closes. Left to the fixture's destructor, it would outlive that world, because TearDown
        // runs first.
        factory.reset();
        closeWorld();
    }

    std::unique_ptr<app::LocalProxyFormFactory> factory;
};

TEST_F(LocalProxyFormFactoryTest, EachPageGetsItsOwnStoreForAddingOrEditing)
{
    // The page is the parent of the stores and deletes them when it leaves scope at the end of the
    // test, before TearDown drops the factory. The test must not delete them itself.
    QObject page;
    app::LocalProxyFormStore *adding = factory->create(QVariant(), true, &page);
    ASSERT_NE(adding, nullptr);
    EXPECT_FALSE(adding->isEditing());
    EXPECT_EQ(adding->parent(), &page);

    domain::LocalProxyModel proxy;
    proxy.localId = 4;
    proxy.name = QStringLiteral("Office");
    proxy.host = QStringLiteral("proxy.example.org");
    proxy.port = 3128;
    proxy.authenticationMethod = domain::LocalProxyAuthenticationMethod::ipAddress;
    app::LocalProxyFormStore *editing = factory->create(QVariant::fromValue(proxy), false, &page);
    ASSERT_NE(editing, nullptr);
    EXPECT_NE(editing, adding);
    EXPECT_TRUE(editing->isEditing());
    EXPECT_EQ(editing->nameControllerText(), QStringLiteral("Office"));
    EXPECT_EQ(editing->portControllerText(), QStringLiteral("3128"));

    // Anything but a local proxy adds one.
    EXPECT_FALSE(factory->create(QVariant(QStringLiteral("4")), true, &page)->isEditing());
}

// --- the screens' taps on the proxy store ---

// The connect tab's store of the signed-in sample account showing its proxy 101, which carries
// the account's tag 1 ("Work") and allowed address 1 ("203.0.113.7"); the server's data tells
// what the taps changed.
class ProxyStoreDetailTapsTest : public tervane::testing::ProgramTest {
protected:
    static constexpr qint64 shown = 101;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openProgram());
        ASSERT_NO_FATAL_FAILURE(buildStore());
        // The list is kept in a local so that both iterators, and the end compared with below,
        // belong to the same container.
        const auto listed = proxyService()->proxyList();
        const auto found = std::find_if(listed.begin(), listed.end(), [](const auto &p) { return p.id == shown; });
        // This has to be fatal, since the next line dereferences the iterator.
        ASSERT_NE(found, listed.end());
        proxy = *found;
        // The tests take the first tag and the first address without checking, so exactly one of
        // each is required here.
        ASSERT_EQ(proxy.tags.size(), 1);
        ASSERT_EQ(proxy.accessIps.size(), 1);
        store->setDetailProxy(proxy);
    }

    // The proxy as the server holds it now.
    [[nodiscard]] shared::Json onServer()
    {
        for (const auto &entry : api.state().area<tervane::testing::FakeProxyArea>().proxies) {
            // An entry without an id reads as 0 and so never matches 101.
            if (entry.proxy.value("id", qint64(0)) == shown)
                return entry.proxy;
        }
        // The result is a copy taken at the time of the call, so a wait has to call this again on
        // each pass to see a change.
        return {};
    }
    [[nodiscard]] static QList<qint64> idsIn(const shared::Json &list)
    {
        QList<qint64> ids;
        for (const auto &item : list)
            ids << item.value("id", qint64(0));
        return ids;
    }
    [[nodiscard]] qsizetype requestsTo(const QString &method, const QString &path) const
    {
        // Paths are compared literally and must contain the real id, as in /proxies/101/tags,
        // unlike the fault's route with its placeholders.
        return std::count_if(api.journal().begin(), api.journal().end(),
                             [&](const auto &request) { return request.method == method && request.path == path; });
    }

    // A snapshot from SetUp that later taps don't update; the current state comes from onServer().
    domain::ProxyModel proxy;
};

TEST_F(ProxyStoreDetailTapsTest, ChipRemovalReportsTheServersAnswer)
{
    // The spy is attached before the first removal so that its signal can't be missed.
    QSignalSpy finished(store.get(), &app::ProxyStore::chipRemoveFinished);
    // The fault covers tag removals only and is spent after one request, so the address removal
    // further down gets the server's normal answer.
    api.addFault(tervane::testing::FakeFault::status(500)
                     .on(QStringLiteral("DELETE"), QStringLiteral("/proxies/<proxy_id>/tags/<tag_id>"))
                     .count(1));
    store->deleteTag(proxy.tags.first());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return finished.count() == 1; }));
    // The arguments are the chip kind (0 for tags, 1 for addresses), the id as text and whether
    // the removal succeeded. Both chips have id 1, so the kind is what tells the two signals
    // apart.
    EXPECT_EQ(finished.at(0), (QVariantList{0, QStringLiteral("1"), false}));

    store->deleteAccessip(proxy.accessIps.first());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return finished.count() == 2; }));
    EXPECT_EQ(finished.at(1), (QVariantList{1, QStringLiteral("1"), true}));
    // Only the removal the server accepted changed its data.
    EXPECT_EQ(idsIn(onServer()["tags"]), QList<qint64>{1});
    EXPECT_TRUE(idsIn(onServer()["access_ips"]).isEmpty());
}

TEST_F(ProxyStoreDetailTapsTest, ApplyNotesAndAutoRenewalReachTheService)
{
    const QString tagsPath = QStringLiteral("/proxies/%1/tags").arg(shown);
    domain::TagsModel old;
    old.id = 3;
    old.value = QStringLiteral("Old");
    // The whole chosen list is passed, including tag 1, which the proxy already has; the server
    // must end up with 1 and 3 and no repeated 1.
    store->putTags({proxy.tags.first(), old});
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return requestsTo(QStringLiteral("POST"), tagsPath) == 1; }));
    // The first wait proves that exactly one request was sent, this one that it changed the
    // server's data.
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] {
        return idsIn(onServer()["tags"]) == QList<qint64>{1, 3};
    })) << "the chosen tags reach the shown proxy";

    // Edit mode is entered first, so that the check after saving can show that it was left again.
    store->toggleIsEditingNotes();
    store->setNotesText(QStringLiteral("for the office"));
    store->saveNotes();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return !store->isSavingNotes(); }));
    EXPECT_FALSE(store->isEditingNotes()) << "a saved note leaves edit mode";
    // A missing comment falls back to a null value, which differs from the expected text, so the
    // check fails plainly.
    EXPECT_EQ(onServer().value("comment", shared::Json()), shared::Json("for the office"));

    // Held by reference so that the wait below sees the renewal arrive; a copy would stay at its
    // present size.
    const auto &renewals = api.state().area<tervane::testing::FakeBillingArea>().renewals;
    store->setAutoRenewal({proxy}, 90);
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return renewals.size() == 1; }));
    EXPECT_TRUE(QString::fromUtf8(shared::toBytes(renewals.first())).contains(QStringLiteral("90")));
}

} // namespace
