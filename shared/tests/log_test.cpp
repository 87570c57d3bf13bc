#include "shared/logging/log.h"

#include <gtest/gtest.h>

using namespace tervane::shared;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::logger().setConsoleOutput(false); }
    void TearDown() override { Log::logger().setConsoleOutput(true); }
    [[nodiscard]] static const LogRecord &last() { return Log::logger().history().constLast(); }
};

TEST_F(LogTest, DebugEntriesCarryTheBulbAndOptionalName)
{
    struct Case {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("💡 x")},
        {QStringLiteral("A"), QStringLiteral("[A] 💡 x")},
        {QStringLiteral(""), QStringLiteral("💡 x")},
    };
    for (const auto &c : cases) {
        Log::d(QStringLiteral("x"), c.name);
        EXPECT_EQ(last().text, c.expected);
        EXPECT_EQ(last().level, LogLevel::debug);
    }
}

TEST_F(LogTest, ErrorWithStackBecomesOneErrorRecordCarryingIt)
{
    Log::e(QStringLiteral("boom"), {}, QStringLiteral("#0 main"));
    EXPECT_EQ(last().level, LogLevel::exception);
    EXPECT_EQ(last().stackTrace, QStringLiteral("#0 main"));
    EXPECT_TRUE(last().text.startsWith(QStringLiteral("💢 boom")));

    Log::e(QStringLiteral("plain"), QStringLiteral("Net"));
    EXPECT_EQ(last().level, LogLevel::error);
    EXPECT_EQ(last().text, QStringLiteral("[Net] 💢 plain"));
    EXPECT_TRUE(last().stackTrace.isEmpty());
}

TEST_F(LogTest, LevelTitles)
{
    EXPECT_EQ(levelTitle(LogLevel::verbose), QStringLiteral("VERBOSE"));
    EXPECT_EQ(levelTitle(LogLevel::warning), QStringLiteral("WARNING"));
    EXPECT_EQ(levelTitle(LogLevel::critical), QStringLiteral("CRITICAL"));
    EXPECT_EQ(levelTitle(LogLevel::exception), QStringLiteral("EXCEPTION"));
}

TEST_F(LogTest, MockRecordHasFourMarkedLines)
{
    Log::requestMock(QStringLiteral("Logout"), false, QStringLiteral("requestLogout"), QStringLiteral("ok"));
    EXPECT_EQ(last().level, LogLevel::info);
    const QStringList lines = last().text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    for (const auto &line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("🟢 "))) << line.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("METHOD: requestLogout")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("DESCRIPTION: Logout")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("PARAMETERS: null")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("RESPONSE: ok")));

    Log::requestMock(QStringLiteral("Login"), true, QStringLiteral("requestLogin"), QStringLiteral("denied"),
                     QStringLiteral(R"({"email":"a@b.c","password":"Secret123"})"));
    EXPECT_EQ(last().level, LogLevel::error);
    EXPECT_TRUE(last().text.contains(QStringLiteral("🔴  ERROR: denied")));
    EXPECT_FALSE(last().text.contains(QStringLiteral("Secret123")));
}

TEST(MaskSecrets, HidesCredentialsInEveryShape)
{
    const QString cases[] = {
        QStringLiteral(R"({"password": "Secret123", "email": "a@b.c"})"),
        QStringLiteral(R"({"access":"tok.en.x","refresh":"tok.en.x"})"),
        QStringLiteral("{access_token: tok.en.x, email: a@b.c}"),
        QStringLiteral("password=Secret123&email=a@b.c"),
        QStringLiteral("Authorization: Bearer tok.en.x"),
    };
    for (const auto &text : cases) {
        const QString masked = maskSecrets(text);
        EXPECT_FALSE(masked.contains(QStringLiteral("Secret123"))) << masked.toStdString();
        EXPECT_FALSE(masked.contains(QStringLiteral("tok.en.x"))) << masked.toStdString();
    }
    EXPECT_TRUE(maskSecrets(cases[0]).contains(QStringLiteral("a@b.c")));
}
