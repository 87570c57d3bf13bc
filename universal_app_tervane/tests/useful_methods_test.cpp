/*
 * Checks the validators, plural words, durations, dates and traffic sizes of useful_methods
 * against fixed expected results. The table-driven tests stream the row's input into the failure
 * message, so a bad row is named and the rows after it still run. The two localization objects are
 * shared by the plural and duration tests. Checks of remaining time pass in a fixed moment as now,
 * so their results do not depend on when the tests run.
 */
#include "resources/useful_methods.h"

#include <gtest/gtest.h>

using namespace tervane::app;
using tervane::shared::AppLocalizations;
using tervane::shared::LocaleEnum;
using tervane::shared::TimeUnit;

namespace {
// Both languages are named outright, so the expected texts do not depend on the locale of the
// machine.
const AppLocalizations ru(LocaleEnum::ru);
const AppLocalizations en(LocaleEnum::en);
} // namespace

TEST(Validation, Passwords)
{
    struct Case {
        const char *text;
        bool valid;
    };
    // Length is accepted from 8 characters on: "Abcdefg1" has 8 and passes, "Abcdef1" has 7 and
    // fails. The rows that lack one kind of character are 8 long as well, so length cannot be what
    // refuses them.
    const Case cases[] = {
        {"Abcdefg1", true},            // exactly 8 with upper, lower, digit
        {"Abcdef1", false},            // 7 characters
        {"abcdefg1", false},           // no upper-case letter
        {"ABCDEFG1", false},           // no lower-case letter
        {"Abcdefgh", false},           // no digit
        {"Abcd efg1", false},          // a blank
        {"Abcdefg1Ж", false},          // Cyrillic letter of the class
        {"Abcdefg1ё", true},           // lower-case yo lies outside the class
        {"Abcdefg1Ё", false},          // upper-case Yo is inside it
        {"User1.name@Mail.com", false}, // shaped like an e-mail address
        {"", false},
    };
    // The table holds Cyrillic in UTF-8, two bytes a letter. Read as Latin-1, each such letter
    // would become two other characters and the row would test a different input.
    for (const auto &c : cases)
        EXPECT_EQ(isValidPassword(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(Validation, Emails)
{
    struct Case {
        const char *text;
        bool valid;
    };
    // In many regular expression engines "$" also matches just before a final line break, which is
    // why the row ending in "\n" has to be refused explicitly.
    const Case cases[] = {
        {"user@example.com", true},
        {"first.last+tag@sub.example.org", true},
        {"o'brien@example.co", true},
        {"user@example", false},        // no top-level label
        {"user@-example.com", false},   // label begins with a hyphen
        {"user@example-.com", false},   // label ends with a hyphen
        {"user..name@example.com", false},
        {".user@example.com", false},
        {"user@example.c", false},      // last label of one letter
        {"user@example.com\n", false},  // trailing line break
        {"пользователь@example.com", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
    // The part before the @ may have 64 characters at most. The domain is the same in both checks,
    // so only the step from 64 to 65 decides the result.
    const QString longLocal = QString(65, QLatin1Char('a')) + QStringLiteral("@example.com");
    EXPECT_FALSE(isValidEmail(longLocal));
    EXPECT_TRUE(isValidEmail(QString(64, QLatin1Char('a')) + QStringLiteral("@example.com")));
}

TEST(Validation, ProxyHostsAndPorts)
{
    struct HostCase {
        const char *text;
        bool valid;
    };
    // Addresses of both IP versions, dotted names and single-label names pass. An empty label, as
    // in "proxy..com", a hyphen at the edge of a label, an underscore and a blank do not.
    const HostCase hosts[] = {
        {"192.168.0.1", true}, {"::1", true},           {"2001:db8::5", true},     {"proxy.example.com", true},
        {"localhost", true},   {"my-proxy", true},      {"-proxy.com", false},     {"proxy-.com", false},
        {"proxy..com", false}, {"proxy_host.com", false}, {"", false},           {"host name", false},
    };
    for (const auto &c : hosts)
        EXPECT_EQ(isValidProxyHost(QString::fromUtf8(c.text)), c.valid) << c.text;
    // DNS allows a label 63 characters at most, so 64 letters fail although the name as a whole is
    // short.
    EXPECT_FALSE(isValidProxyHost(QString(64, QLatin1Char('a')) + QStringLiteral(".com")));

    struct PortCase {
        const char *text;
        bool valid;
    };
    // Valid ports run from 1 to 65535, both included. "99999999999999" does not fit 32 bits and
    // must not wrap round into the range, and "80a" must not pass on its leading digits.
    const PortCase ports[] = {{"0", false},  {"1", true},    {"65535", true}, {"65536", false},
                              {"-1", false}, {"80a", false}, {"", false},     {"99999999999999", false}};
    for (const auto &c : ports)
        EXPECT_EQ(isValidProxyPort(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(Plurals, RussianCategoriesAndEnglishNumber)
{
    struct Case {
        qint64 count;
        TimeUnit unit;
        const char *russian;
        const char *english;
    };
    // Russian goes by the last digits: 21 takes the form of 1 and 22 that of 2, while 11, 12, 14
    // and 111 take the form of 5. English keeps the singular for 1 and -1, so 21 gives "час" but
    // "hours".
    const Case cases[] = {
        {1, TimeUnit::hour, "час", "hour"},      {2, TimeUnit::hour, "часа", "hours"},
        {5, TimeUnit::hour, "часов", "hours"},   {11, TimeUnit::hour, "часов", "hours"},
        {12, TimeUnit::hour, "часов", "hours"},  {21, TimeUnit::hour, "час", "hours"},
        {111, TimeUnit::hour, "часов", "hours"}, {0, TimeUnit::day, "дней", "days"},
        {1, TimeUnit::day, "день", "day"},       {21, TimeUnit::day, "день", "days"},
        {3, TimeUnit::day, "дня", "days"},       {14, TimeUnit::month, "месяцев", "months"},
        {1, TimeUnit::month, "месяц", "month"},  {22, TimeUnit::month, "месяца", "months"},
        {-1, TimeUnit::day, "дней", "day"}, // remainders are taken non-negative: 99
    };
    for (const auto &c : cases) {
        EXPECT_EQ(timePlural(c.count, c.unit, ru), QString::fromUtf8(c.russian)) << c.count;
        EXPECT_EQ(timePlural(c.count, c.unit, en), QString::fromUtf8(c.english)) << c.count;
    }
}

TEST(Durations, DaysAndHoursText)
{
    using namespace std::chrono;
    // This is 53 hours and 59 minutes: 53 / 24 gives 2 days, 53 % 24 gives 5 hours, and the
    // minutes are dropped rather than rounded up to a sixth hour.
    const auto duration = duration_cast<milliseconds>(hours(2 * 24 + 5) + minutes(59));
    EXPECT_EQ(getStringDyasAndHours(duration, ru), QStringLiteral("2 дня 5 часов"));
    EXPECT_EQ(getStringDyasAndHours(duration, en), QStringLiteral("2 days 5 hours"));
    EXPECT_EQ(getStringDyasAndHours(milliseconds(0), en), QStringLiteral("0 days 0 hours"));
}

TEST(Durations, RemainingTimeAndPeriods)
{
    // UTC here matches the Z in the texts, so the machine's time zone cannot shift the
    // differences. An end already past gives a negative count, not zero.
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(getRemainingTime(QStringLiteral("2026-03-02T12:00:00Z"), now).count(), 24LL * 3600 * 1000);
    EXPECT_EQ(getRemainingTime(QStringLiteral("2026-03-01T11:00:00Z"), now).count(), -3600LL * 1000);
    EXPECT_EQ(getRemainingTime(QString(), now).count(), 0);
    EXPECT_EQ(getRemainingTime(QStringLiteral("soon"), now).count(), 0);
    // 30 days and 23 hours count as 30: a day that is not complete is left out.
    EXPECT_EQ(getPeriodInDays(QStringLiteral("2026-03-01T00:00:00"), QStringLiteral("2026-03-31T23:00:00")), 30);
    // From 5 March 00:00 back to 1 March 12:00 is -3.5 days. The result is cut towards zero to -3;
    // rounding down would give -4.
    EXPECT_EQ(getPeriodInDays(QStringLiteral("2026-03-05 00:00:00"), QStringLiteral("2026-03-01 12:00:00")), -3);
}

TEST(Dates, ServerTextsParseOrStayEmpty)
{
    struct Case {
        const char *text;
        const char *pattern;
        const char *expected;
    };
    // A "T" or a blank may separate date and time, and a fraction of a second or a Z may follow.
    // The hour is expected as written, also in the row with the Z.
    const Case cases[] = {
        {"2026-03-01T09:05:00", "dd.MM.yyyy", "01.03.2026"},
        {"2026-03-01 09:05:07.123456", "HH:mm:ss", "09:05:07"},
        {"2026-03-01T09:05:00Z", "dd.MM.yyyy HH:mm", "01.03.2026 09:05"},
        {"2026-02-30T09:05:00", "dd.MM.yyyy", ""}, // no such day
        {"yesterday", "dd.MM.yyyy", ""},
        {"", "dd.MM.yyyy", ""},
    };
    // Qt compares a null QString equal to an empty one, so the rows that expect "" accept either.
    for (const auto &c : cases)
        EXPECT_EQ(formatterDate(QLatin1String(c.text), QLatin1String(c.pattern), QLocale::c()), QLatin1String(c.expected))
            << c.text;
}

TEST(Traffic, SizesWithUnits)
{
    struct Case {
        qint64 bytes;
        const char *expected;
    };
    // Units step by 1024: 1023 is still in bytes and 1536 / 1024 gives 1.5KB. 150KB carries no
    // decimal while 1.0GB does. TB is the largest unit, so 2^50 bytes read as 1024TB.
    const Case cases[] = {
        {0, "0B"},
        {512, "512B"},
        {1023, "1023B"},
        {1536, "1.5KB"},
        {150 * 1024, "150KB"},
        {1024LL * 1024 * 1024, "1.0GB"},
        {(1LL << 40) * 3 / 2, "1.5TB"},
        {1LL << 50, "1024TB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatProxyTraffic(c.bytes), QLatin1String(c.expected)) << c.bytes;
}
