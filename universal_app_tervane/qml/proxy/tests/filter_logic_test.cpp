// The proxy filter's logic: the calendar's arithmetic and the range sheet's draft, the sheets'
// working lists, and the filter page's working values with their count, presets, limits, port
// check, clear and apply over the program's proxy store and the fake web API.
#include "app/logic/proxy/proxy_store.h"
// Only the search probe below needs moc, which cannot read the program's headers.
#ifndef Q_MOC_RUN
#include "testing/program/program_test.h"
#endif
#include "data/network/http_request.h"
#include "qml/controls/date_range_calendar.h"
#include "qml/controls/filter_choices.h"
#include "qml/proxy/proxy_filter_state.h"
#include "qml/proxy/tests/filter_test_data.h"
#include "testing/fake_api/fake_fault.h"
#include "testing/fake_api/fake_response.h"
#include "testing/support/fake_clock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using tervane::testing::FakeClock;
using tervane::testing::FakeFault;
using tervane::testing::FakeResponse;
using tervane::testing::tag;

namespace {

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// --- calendar ---

TEST(RangeText, ParsesStrictDatesJoinedByAnyDash)
{
    struct Case {
        const char *text;
        std::optional<std::pair<QDate, QDate>> expected;
    };
    const std::optional<std::pair<QDate, QDate>> march{{QDate(2025, 3, 1), QDate(2025, 3, 5)}};
    const Case cases[] = {
        {"01.03.2025 \u2014 05.03.2025", march},
        {"01.03.2025-05.03.2025", march},
        {"  01.03.2025 \u2013 05.03.2025 ", march},
        {"05.03.2025 - 05.03.2025", std::pair{QDate(2025, 3, 5), QDate(2025, 3, 5)}},
        {"05.03.2025 - 01.03.2025", std::nullopt},   // end before start
        {"31.02.2025 - 05.03.2025", std::nullopt},   // no such day
        {"01.13.2025 - 05.03.2025", std::nullopt},   // no such month
        {"1.03.2025 - 05.03.2025", std::nullopt},    // one-digit day
        {"01.03.2025x - 05.03.2025", std::nullopt},  // text after the year
        {"01.03.2025", std::nullopt},
        {"01.03.2025 - 02.03.2025 - 03.03.2025", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(date_range::parseRangeText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(MonthGrid, LaysOutWeeksFromMonday)
{
    // June 2026 begins on a Monday: no leading cells, five rows.
    const auto june = date_range::monthCells(QDate(2026, 6, 1), std::nullopt, std::nullopt);
    EXPECT_EQ(june.size(), 35);
    EXPECT_TRUE(june.first().inMonth);
    EXPECT_EQ(june.first().date, QDate(2026, 6, 1));
    // February 2027 begins on a Monday in a common year: exactly four rows.
    const auto february = date_range::monthCells(QDate(2027, 2, 1), std::nullopt, std::nullopt);
    EXPECT_EQ(february.size(), 28);
    EXPECT_TRUE(std::all_of(february.begin(), february.end(), [](const auto &cell) { return cell.inMonth; }));
    // March 2025 begins on a Saturday: five trailing days of February, then April's first days.
    const auto march = date_range::monthCells(QDate(2025, 3, 1), std::nullopt, std::nullopt);
    EXPECT_EQ(march.size(), 42);
    EXPECT_EQ(march[0].date, QDate(2025, 2, 24));
    EXPECT_FALSE(march[0].inMonth);
    EXPECT_EQ(march[5].date, QDate(2025, 3, 1));
    EXPECT_TRUE(march[5].isWeekend);
    EXPECT_EQ(march.last().date, QDate(2025, 4, 6));
    EXPECT_FALSE(march.last().inMonth);
}

TEST(MonthGrid, BandBreaksAtRowEndsAndMonthEdges)
{
    const QDate start(2025, 3, 27);
    const QDate end(2025, 4, 3);
    const auto march = date_range::monthCells(QDate(2025, 3, 1), start, end);
    const auto cellOf = [](const auto &cells, QDate date) {
        return *std::find_if(cells.begin(), cells.end(), [&](const auto &cell) { return cell.date == date && cell.inMonth; });
    };
    const auto first = cellOf(march, start);
    EXPECT_TRUE(first.isStart);
    EXPECT_TRUE(first.inRange);
    EXPECT_FALSE(first.bandLeft);
    EXPECT_TRUE(first.bandRight);
    // 30 March is a Sunday: the band ends rounded at the row's end.
    const auto sunday = cellOf(march, QDate(2025, 3, 30));
    EXPECT_TRUE(sunday.bandLeft);
    EXPECT_FALSE(sunday.bandRight);
    // 31 March is the month's last day: April's faint cells beside it are never in range.
    const auto last = cellOf(march, QDate(2025, 3, 31));
    EXPECT_TRUE(last.inRange);
    EXPECT_FALSE(last.bandRight);
    const auto april = date_range::monthCells(QDate(2025, 4, 1), start, end);
    const auto firstOfApril = cellOf(april, QDate(2025, 4, 1));
    EXPECT_TRUE(firstOfApril.inRange);
    EXPECT_FALSE(firstOfApril.bandLeft);
    EXPECT_TRUE(cellOf(april, end).isEnd);
    EXPECT_TRUE(std::none_of(april.begin(), april.end(), [](const auto &cell) { return !cell.inMonth && cell.inRange; }));
}

TEST(MonthList, SpansElevenYearsAndOpensOnTheClampedMonth)
{
    RangeCalendar calendar;
    const QVariantMap bounds = calendar.bounds(at(2026, 7, 14, 15));
    const QDateTime first = bounds.value(QStringLiteral("firstDate")).toDateTime();
    const QDateTime last = bounds.value(QStringLiteral("lastDate")).toDateTime();
    EXPECT_EQ(first, at(2021, 1, 1));
    EXPECT_EQ(last, at(2031, 12, 31));
    EXPECT_EQ(calendar.monthCount(first, last), 132);
    EXPECT_EQ(calendar.monthIndex(first, last, at(2026, 7, 14)), 66);
    EXPECT_EQ(calendar.monthIndex(first, last, at(2019, 5, 1)), 0);
    EXPECT_EQ(calendar.monthIndex(first, last, at(2040, 5, 1)), 131);
    EXPECT_EQ(date_range::monthAt(QDate(2021, 1, 1), 66), QDate(2026, 7, 1));
    EXPECT_EQ(date_range::monthAt(QDate(2021, 11, 1), 2), QDate(2022, 1, 1));
    EXPECT_EQ(calendar.monthTitle(first, 66, QStringLiteral("en")), QStringLiteral("July, 2026"));
    EXPECT_EQ(calendar.monthTitle(first, 66, QStringLiteral("ru")), QStringLiteral("Июль, 2026"));
    EXPECT_EQ(calendar.weekdayLabels(QStringLiteral("en")).first(), QStringLiteral("Mo"));
    EXPECT_EQ(calendar.weekdayLabels(QStringLiteral("en")).size(), 7);
}

// --- the range sheet's draft ---

class DraftTest : public ::testing::Test {
protected:
    DateRangeDraft draft;
    void SetUp() override
    {
        draft.setFirstDate(at(2021, 1, 1));
        draft.setLastDate(at(2031, 12, 31));
        draft.begin({}, {});
    }
};

TEST_F(DraftTest, TypingACompleteDateOffersTheSeparatorThenTakesTheRange)
{
    EXPECT_TRUE(draft.fieldText().isEmpty());
    EXPECT_FALSE(draft.canApply());
    draft.textEdited(QStringLiteral("01.03.2025"));
    EXPECT_EQ(draft.fieldText(), QStringLiteral("01.03.2025 \u2014 "));
    EXPECT_FALSE(draft.canApply());
    draft.textEdited(QStringLiteral("01.03.2025 \u2014 05.03.2025"));
    ASSERT_TRUE(draft.canApply());
    EXPECT_EQ(*draft.start(), at(2025, 3, 1));
    EXPECT_EQ(*draft.end(), at(2025, 3, 5));
    // A broken text clears the range again; emptied text too.
    draft.textEdited(QStringLiteral("31.02.2025 - 05.03.2025"));
    EXPECT_FALSE(draft.canApply());
    draft.textEdited(QStringLiteral("01.03.2025 - 05.03.2025"));
    EXPECT_TRUE(draft.canApply());
    draft.textEdited(QStringLiteral("  "));
    EXPECT_FALSE(draft.canApply());
}

TEST_F(DraftTest, TypedRangesOutsideTheSpanAreRefused)
{
    draft.textEdited(QStringLiteral("31.12.2020 - 05.01.2021"));
    EXPECT_FALSE(draft.canApply());
    draft.textEdited(QStringLiteral("01.01.2021 - 31.12.2031"));
    EXPECT_TRUE(draft.canApply());
    draft.textEdited(QStringLiteral("01.01.2021 - 01.01.2032"));
    EXPECT_FALSE(draft.canApply());
}

TEST_F(DraftTest, TapsStartRestartAndEndTheRange)
{
    draft.tapDate(at(2025, 3, 10, 13, 30));
    EXPECT_EQ(*draft.start(), at(2025, 3, 10));
    EXPECT_FALSE(draft.end());
    EXPECT_EQ(draft.fieldText(), QStringLiteral("10.03.2025"));
    draft.tapDate(at(2025, 3, 4));
    EXPECT_EQ(*draft.start(), at(2025, 3, 4));
    EXPECT_FALSE(draft.end());
    draft.tapDate(at(2025, 3, 12));
    EXPECT_EQ(*draft.end(), at(2025, 3, 12));
    EXPECT_EQ(draft.fieldText(), QStringLiteral("04.03.2025 \u2014 12.03.2025"));
    draft.tapDate(at(2025, 3, 20));
    EXPECT_EQ(*draft.start(), at(2025, 3, 20));
    EXPECT_FALSE(draft.end());
    // The same day again: a one-day range at that day's 00:00.
    draft.tapDate(at(2025, 3, 20, 18));
    EXPECT_EQ(*draft.start(), at(2025, 3, 20));
    EXPECT_EQ(*draft.end(), at(2025, 3, 20));
}

TEST_F(DraftTest, AnInitialRangeComesBackExactlyAsGiven)
{
    const QDateTime start = at(2026, 1, 1);
    const QDateTime end = at(2026, 1, 1, 23, 59, 59, 999);
    draft.begin(start, end);
    EXPECT_EQ(draft.fieldText(), QStringLiteral("01.01.2026 \u2014 01.01.2026"));
    EXPECT_EQ(draft.rangeStart().toDateTime(), start);
    EXPECT_EQ(draft.rangeEnd().toDateTime(), end);
}

// --- the sheets' working lists ---

TEST(FilterChoicesTest, OneChoiceReplacesAndManyChoicesDropTheOldestAtTheLimit)
{
    FilterChoices choices;
    choices.reset({0});
    choices.chooseOne(0);
    EXPECT_EQ(choices.items(), QVariantList{0});
    choices.chooseOne(2);
    EXPECT_EQ(choices.items(), QVariantList{2});

    choices.reset({qint64(1), qint64(2)});
    choices.toggle(3.0, 2);
    EXPECT_EQ(choices.items(), (QVariantList{qint64(2), 3.0}));
    // Numbers from QML (double) and from C++ (qint64) are the same item.
    choices.toggle(2.0, 2);
    EXPECT_EQ(choices.items(), QVariantList{3.0});
}

TEST(FilterChoicesTest, SearchAddsOnceWithinTheLimitAndTypedValuesMayRepeat)
{
    FilterChoices chosen;
    chosen.reset({QStringLiteral("10.0.0.1")});
    EXPECT_FALSE(chosen.addUnique(QStringLiteral("10.0.0.1"), 2));
    EXPECT_TRUE(chosen.addUnique(QStringLiteral("10.0.0.2"), 2));
    EXPECT_FALSE(chosen.addUnique(QStringLiteral("10.0.0.3"), 2));
    EXPECT_EQ(chosen.count(), 2);

    FilterChoices entered;
    entered.append(qint64(8080));
    entered.append(qint64(8080));
    entered.append(qint64(3128));
    EXPECT_EQ(entered.count(), 3);
    entered.removeAll(8080.0);
    EXPECT_EQ(entered.items(), QVariantList{qint64(3128)});
}

TEST(FilterChoicesTest, CountriesSortByEnglishNameWithALetterPerGroup)
{
    const auto country = [](const char *name) {
        domain::CountryModel model;
        model.code = QString::fromLatin1(name).left(2).toLower();
        model.nameEn = QString::fromLatin1(name);
        return QVariant::fromValue(model);
    };
    FilterChoices choices;
    const QVariantList rows = choices.countryRows({country("Germany"), country("Austria"), country("Greece")});
    QStringList seen;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        seen << map.value(QStringLiteral("country")).value<domain::CountryModel>().nameEn + u':'
                    + map.value(QStringLiteral("letter")).toString();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Austria:A"), QStringLiteral("Germany:G"), QStringLiteral("Greece:")}));
}

// --- the filter page's working values ---

class SearchSheetProbe : public QObject {
    Q_OBJECT
public:
    int finished = 0;
    Q_INVOKABLE void searchFinished() { ++finished; }
};

// The page over the connect tab's store of the signed-in sample account: the store's filter is
// what the page starts from and what apply sets, the fake web API answers its counts and
// searches (each count as a fault scripts it, where a test needs its timing), and the page's
// dates are those of its own clock, a Sunday afternoon.
class FilterStateTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openProgram());
        ASSERT_NO_FATAL_FAILURE(buildStore());
        // The answers to the page's counts, by request; later requests answer sooner.
        const qint64 answers[] = {7, 5, 4, 3, 2, 1};
        for (int index = 0; index < int(std::size(answers)); ++index) {
            FakeFault fault = FakeFault::answer(FakeResponse::json({{"count", answers[index]}}))
                                  .on(QStringLiteral("GET"), QStringLiteral("/proxies/count"))
                                  .count(1);
            fault.delay = std::chrono::milliseconds(100 - index * 10);
            api.addFault(fault);
        }
        api.clearJournal();
    }
    void TearDown() override
    {
        // Counts still waiting on the server end (and find the page gone) before the world goes.
        state.reset();
        EXPECT_TRUE(tervane::testing::drive(*clock, [this] { return countsInFlight == 0; }));
        closeWorld();
    }

    // Sunday 15 March 2026, afternoon.
    std::shared_ptr<FakeClock> today = std::make_shared<FakeClock>(at(2026, 3, 15, 16, 20));
    std::unique_ptr<ProxyFilterState> state = std::make_unique<ProxyFilterState>();
    // The page's counts that have not reached it yet, and all it started.
    int countsInFlight = 0;
    qsizetype countsStarted = 0;

    // The page's dependencies as the program derives them from the store, its dates from `today`;
    // its counts are followed to their end.
    [[nodiscard]] ProxyFilterState::Dependencies pageParts()
    {
        auto dependencies = ProxyFilterState::dependenciesOf(store.get());
        dependencies.clock = today;
        dependencies.fetchProxyCount = [this, fetch = dependencies.fetchProxyCount](shared::Json params) {
            return followed(fetch(std::move(params)));
        };
        return dependencies;
    }
    QCoro::Task<qint64> followed(QCoro::Task<qint64> count)
    {
        ++countsInFlight;
        ++countsStarted;
        const qint64 answer = co_await std::move(count);
        --countsInFlight;
        co_return answer;
    }

    // Sets the store's filter as an earlier apply would have.
    void storeFilter(const ProxyFilter &filter) { finish(store->setFilterParameters(filter)); }

    // The page starts; its first count is on its way to the server when this returns.
    void start()
    {
        state->start(pageParts());
        ASSERT_NO_FATAL_FAILURE(sent(1));
    }
    // Waits, without moving the clock, until the server has this many count requests: each change
    // reaches the server before the next, so the scripted answers go to the requests in order.
    void sent(qsizetype counts)
    {
        ASSERT_TRUE(tervane::testing::drive(
            *clock, [&] { return countQueries().size() == counts; }, tervane::testing::Clocked::no));
    }
    [[nodiscard]] QList<tervane::testing::FakeRequest> countQueries() const
    {
        return api.requestsTo(QStringLiteral("/proxies/count"));
    }
    // The query a count request for these parameters carries.
    [[nodiscard]] static QString queryOf(const shared::Json &params)
    {
        return QUrlQuery(data::encodeQuery(params)).toString(QUrl::FullyEncoded);
    }

    // The server answers every count sent so far and the answers reach the page. The clock moves
    // once every count the page started has reached the server: a count still on its way would
    // wait for a moment that has passed.
    void settle()
    {
        ASSERT_NO_FATAL_FAILURE(sent(countsStarted));
        clock->advance(std::chrono::milliseconds(1000));
        EXPECT_TRUE(tervane::testing::drive(
            *clock, [this] { return countsInFlight == 0; }, tervane::testing::Clocked::no));
    }
};

TEST_F(FilterStateTest, StartsFromTheStoreAndShowsZeroUntilTheCountArrives)
{
    ProxyFilter filter;
    filter.status = shared::StatusProxy::expired;
    filter.tags = {tag(1, "work")};
    filter.excludeTags = true;
    storeFilter(filter);
    api.clearJournal();
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(state->status(), int(shared::StatusProxy::expired));
    EXPECT_EQ(state->working().tags, filter.tags);
    EXPECT_TRUE(state->isExcludeTags());
    EXPECT_EQ(state->count(), 0);
    ASSERT_EQ(countQueries().size(), 1);
    EXPECT_EQ(countQueries()[0].query.toString(QUrl::FullyEncoded), queryOf(filter.toParams()));
    settle();
    EXPECT_EQ(state->count(), 7);
    // The page's edits never reach the store's values.
    state->toggleTag(QVariant::fromValue(tag(1, "work")));
    EXPECT_TRUE(state->working().tags.isEmpty());
    EXPECT_EQ(store->currentFilter().tags.size(), 1);
}

TEST_F(FilterStateTest, OnlyTheLatestChangesCountIsShownAndNothingAfterClosing)
{
    ASSERT_NO_FATAL_FAILURE(start());
    state->toggleVersion(0);
    ASSERT_NO_FATAL_FAILURE(sent(2));
    state->toggleType(1);
    ASSERT_NO_FATAL_FAILURE(sent(3));
    EXPECT_EQ(countQueries().size(), 3);
    // The second request answers first but is overtaken by the third.
    settle();
    EXPECT_EQ(state->count(), 4);

    state->toggleVersion(1);
    ASSERT_NO_FATAL_FAILURE(sent(4));
    ProxyFilterState *closing = state.get();
    QSignalSpy counted(closing, &ProxyFilterState::countChanged);
    state.reset();
    settle();
    EXPECT_EQ(counted.count(), 0);
}

TEST_F(FilterStateTest, BothVersionsOrTypesQueryLikeNone)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const shared::Json none = state->working().toParams();
    state->toggleVersion(0);
    state->toggleVersion(1);
    state->toggleType(0);
    state->toggleType(1);
    EXPECT_EQ(state->working().toParams(), none);
    state->toggleVersion(1);
    EXPECT_NE(state->working().toParams(), none);
}

TEST_F(FilterStateTest, PresetsTakeTheCurrentDayWeekAndMonth)
{
    // On a Sunday the week began six days earlier.
    const DateRange week = presetRange(DateRangeEnum::thisWeek, today->now());
    EXPECT_EQ(week.start, at(2026, 3, 9));
    EXPECT_EQ(week.end, at(2026, 3, 15, 23, 59, 59, 999));
    const DateRange day = presetRange(DateRangeEnum::today, today->now());
    EXPECT_EQ(day.start, at(2026, 3, 15));
    EXPECT_EQ(day.end, at(2026, 3, 15, 23, 59, 59, 999));
    const DateRange december = presetRange(DateRangeEnum::thisMonth, at(2026, 12, 31, 23, 0));
    EXPECT_EQ(december.start, at(2026, 12, 1));
    EXPECT_EQ(december.end, at(2026, 12, 31, 23, 59, 59, 999));
}

TEST_F(FilterStateTest, PresetChipsToggleAndACalendarRangeShowsAsItsOwnChip)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const int today = int(DateRangeEnum::today);
    state->tapCreatePreset(today);
    EXPECT_EQ(state->createPreset(), today);
    EXPECT_EQ(state->working().createRange->start, at(2026, 3, 15));
    EXPECT_TRUE(state->createRangeText().isEmpty());
    state->tapCreatePreset(int(DateRangeEnum::thisWeek));
    EXPECT_EQ(state->working().createRange->start, at(2026, 3, 9));
    state->tapCreatePreset(int(DateRangeEnum::thisWeek));
    EXPECT_FALSE(state->working().createRange);
    EXPECT_EQ(state->createPreset(), -1);

    state->tapEndPreset(today);
    state->setEndRange(at(2025, 3, 1), at(2025, 3, 5));
    EXPECT_EQ(state->endPreset(), -1);
    EXPECT_EQ(state->endRangeText(), QStringLiteral("01.03.2025 - 05.03.2025"));
    EXPECT_FALSE(state->working().createRange);
}

TEST_F(FilterStateTest, ARangeFromAPresetReturnsAsAPlainRangeOnTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(start());
    state->tapCreatePreset(int(DateRangeEnum::today));
    const ProxyFilter chosen = state->working();
    state->apply();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return store->currentFilter() == chosen; }));
    ProxyFilterState reopened;
    reopened.start(pageParts());
    EXPECT_EQ(reopened.createPreset(), -1);
    EXPECT_EQ(reopened.createRangeText(), QStringLiteral("15.03.2026 - 15.03.2026"));
}

TEST_F(FilterStateTest, ChipTapsRespectTheirLimits)
{
    ASSERT_NO_FATAL_FAILURE(start());
    QVariantList hundred;
    for (int i = 0; i < ProxyFilterState::maxIps; ++i)
        hundred << QStringLiteral("10.0.0.%1").arg(i);
    state->setIps(hundred);
    state->toggleIp(QStringLiteral("10.0.1.1"));
    EXPECT_EQ(state->working().ips.size(), 100);
    state->toggleIp(QStringLiteral("10.0.0.7"));
    EXPECT_EQ(state->working().ips.size(), 99);
    EXPECT_FALSE(state->working().ips.contains(QStringLiteral("10.0.0.7")));

    state->setPorts({qint64(8080), 3128.0});
    state->togglePort(8080.0);
    EXPECT_EQ(state->working().ports, QList<qint64>{3128});
    state->setStatus(int(shared::StatusProxy::inactive));
    state->applyStatus({int(shared::StatusProxy::deleted), int(shared::StatusProxy::active)});
    EXPECT_EQ(state->working().status, shared::StatusProxy::deleted);
}

TEST_F(FilterStateTest, ClearEmptiesEveryChoiceButKeepsTheExcludeFlags)
{
    ProxyFilter filter;
    filter.status = shared::StatusProxy::expired;
    filter.tags = {tag(1, "work")};
    filter.orders = {4711};
    filter.ports = {8080};
    storeFilter(filter);
    ASSERT_NO_FATAL_FAILURE(start());
    const auto listLoads = api.requestsTo(QStringLiteral("/proxies")).size();
    state->toggleExcludeTags();
    state->tapEndPreset(int(DateRangeEnum::thisMonth));
    state->clear();
    ProxyFilter expected;
    expected.excludeTags = true;
    EXPECT_EQ(state->working(), expected);
    EXPECT_EQ(state->endPreset(), -1);
    // Nothing was applied: the store keeps its filter and its list.
    settle();
    EXPECT_EQ(store->currentFilter(), filter);
    EXPECT_EQ(api.requestsTo(QStringLiteral("/proxies")).size(), listLoads);
}

TEST_F(FilterStateTest, ApplyHandsOverTheWorkingValues)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const auto listLoads = api.requestsTo(QStringLiteral("/proxies")).size();
    state->toggleVersion(1);
    state->setOrders({4711.0});
    state->toggleExcludeOrders();
    state->apply();
    // The store takes the values and loads its list with them once.
    ASSERT_TRUE(tervane::testing::drive(
        *clock, [&] { return api.requestsTo(QStringLiteral("/proxies")).size() == listLoads + 1; }));
    const ProxyFilter &applied = store->currentFilter();
    EXPECT_EQ(applied.versions, QList<shared::IpVersion>{shared::IpVersion::six});
    EXPECT_EQ(applied.orders, QList<qint64>{4711});
    EXPECT_TRUE(applied.excludeOrders);
}

TEST_F(FilterStateTest, SearchesTellTheSheetWhenTheyEndUnlessItHasGone)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const auto searches = [this](const char *path) {
        QStringList queries;
        for (const auto &request : api.requestsTo(QLatin1String(path)))
            queries << request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        return queries;
    };
    auto sheet = std::make_unique<SearchSheetProbe>();
    state->searchIps(QStringLiteral("10.0"), sheet.get());
    state->searchIds(QStringLiteral("12"), sheet.get());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return sheet->finished == 2; }));
    EXPECT_EQ(searches("/proxies/ips"), QStringList{QStringLiteral("10.0")});
    EXPECT_EQ(searches("/proxies/ids"), QStringList{QStringLiteral("12")});
    // A search the sheet does not wait for any more still runs: every address is offered again.
    state->searchIps(QString(), sheet.get());
    sheet.reset();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return store->ips().size() == 3; }));
    EXPECT_EQ(searches("/proxies/ips").last(), QString());
}

TEST(PortCheck, AcceptsOnlyPortsFrom1024To65535)
{
    struct Case {
        const char *text;
        const char *english;
        const char *russian;
    };
    const Case cases[] = {
        {"1024", nullptr, nullptr},
        {"65535", nullptr, nullptr},
        {"1023", "Minimum allowed value is 1024", "Минимально допустимое значение 1024"},
        {"65536", "Maximum allowed value is 65535", "Максимально допустимое значение 65535"},
        {"80a", "Invalid port", "Некорректный порт"},
        {"", "Invalid port", "Некорректный порт"},
    };
    ProxyFilterState state;
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QVariantMap english = state.validatePort(text, QStringLiteral("en"));
        const QVariantMap russian = state.validatePort(text, QStringLiteral("ru"));
        if (c.english == nullptr) {
            EXPECT_EQ(english.value(QStringLiteral("value")).toLongLong(), text.toLongLong()) << c.text;
            EXPECT_FALSE(english.contains(QStringLiteral("error"))) << c.text;
        } else {
            EXPECT_EQ(english.value(QStringLiteral("error")).toString(), QString::fromUtf8(c.english)) << c.text;
            EXPECT_EQ(russian.value(QStringLiteral("error")).toString(), QString::fromUtf8(c.russian)) << c.text;
        }
    }
}

} // namespace

#include "filter_logic_test.moc"
