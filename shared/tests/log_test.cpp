/*
 * Checks the records that the logger writes and the masking of secrets in them. The fixture's
 * tests write through the process-wide logger and then read the newest record of its history;
 * since that history is shared between tests, they look at the last entry and never at a count.
 * The MaskSecrets tests call the masking function directly with text in many shapes, and the final
 * test confirms that stored records have gone through it.
 */
#include "shared/logging/log.h"

#include <gtest/gtest.h>

using namespace tervane::shared;

class LogTest : public ::testing::Test {
protected:
    // The logger outlives each test, so the console output is switched off here and must be
    // switched on again in TearDown() for the tests that follow.
    void SetUp() override { Log::logger().setConsoleOutput(false); }
    void TearDown() override { Log::logger().setConsoleOutput(true); }
    // Needs at least one record: call it only after something was logged.
    [[nodiscard]] static const LogRecord &last() { return Log::logger().history().constLast(); }
};

TEST_F(LogTest, DebugEntriesCarryTheBulbAndOptionalName)
{
    struct Case {
        QString name;
        QString expected;
    };
    // A null and an empty name are treated alike: neither leaves an empty pair of brackets in
    // front of the text.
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
    // A stack trace raises the level from error to exception and is stored in its own field, so
    // text and trace stay in one record.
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
    // The flag tells whether the mocked request failed: false gives an info record with green
    // marks, true an error record with a red one. Parameters that are left out are printed as
    // "null".
    Log::requestMock(QStringLiteral("Logout"), false, QStringLiteral("requestLogout"), QStringLiteral("ok"));
    EXPECT_EQ(last().level, LogLevel::info);
    const QStringList lines = last().text.split(QLatin1Char('\n'));
    // The lines are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 4);
    for (const auto &line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("🟢 "))) << line.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("METHOD: requestLogout")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("DESCRIPTION: Logout")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("PARAMETERS: null")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("RESPONSE: ok")));

    // The parameters are logged as JSON, so the password in them must be masked on this path too.
    Log::requestMock(QStringLiteral("Login"), true, QStringLiteral("requestLogin"), QStringLiteral("denied"),
                     QStringLiteral(R"({"email":"a@b.c","password":"Secret123"})"));
    EXPECT_EQ(last().level, LogLevel::error);
    EXPECT_TRUE(last().text.contains(QStringLiteral("🔴  ERROR: denied")));
    EXPECT_FALSE(last().text.contains(QStringLiteral("Secret123")));
}

TEST(MaskSecrets, HidesCredentialsInEveryShape)
{
    // The same credentials as spaced JSON, compact JSON, map text, form data and a header, where
    // the token follows the word "Bearer" instead of standing right after the field name.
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
    // Masking must not blank the whole text: the address next to the password stays readable.
    EXPECT_TRUE(maskSecrets(cases[0]).contains(QStringLiteral("a@b.c")));
}

// Secrets are masked by the field that holds them, whatever the value holds: in JSON (the whole
// text, or a document inside a log line), in JSON cut off before its end, and in form or map text.
TEST(MaskSecrets, MasksEachSecretFieldByNameInJsonAndInText)
{
    struct Case {
        const char *name;
        // The text to mask, the parts that must be gone from it and the parts that must survive.
        // The last list keeps a mask that hides too much from passing.
        QString text;
        QStringList hidden;
        QStringList kept;
    };
    // A raw literal, so the backslash is part of the text and the JSON value reads ab"cd;ef. A
    // mask that ended at the first quote would leave cd;ef in the open, which is what the first
    // three rows look for.
    const QString quoted = QStringLiteral(R"(ab\"cd;ef)");
    // A field called "code" is judged by its surroundings: beside an email and a password it is
    // hidden, beside an id and a country's name it is kept. The cut-off row has no closing brace
    // and so can't be parsed as JSON.
    const Case cases[] = {
        {"password with an escaped quote, JSON",
         QStringLiteral(R"({"email":"a@b.c","password":"%1"})").arg(quoted),
         {QStringLiteral("ab"), QStringLiteral("cd;ef")},
         {QStringLiteral("a@b.c")}},
        {"password with an escaped quote, JSON in a line",
         QStringLiteral(R"(POST /auth body: {"password": "%1", "p": 1} sent)").arg(quoted),
         {QStringLiteral("cd;ef")},
         {QStringLiteral("POST /auth body:"), QStringLiteral("sent")}},
        {"password with an escaped quote, JSON cut off",
         QStringLiteral(R"(body: {"password":"%1", "email":)").arg(quoted),
         {QStringLiteral("cd;ef")},
         {QStringLiteral("body:")}},
        {"MTProxy secret, JSON",
         QStringLiteral(R"({"server":"mt.example","port":443,"secret":"ee0123456789abcdef"})"),
         {QStringLiteral("0123456789abcdef")},
         {QStringLiteral("mt.example")}},
        {"MTProxy secret, text",
         QStringLiteral("MtProxyData(server: mt.example, secret: ee0123456789abcdef)"),
         {QStringLiteral("0123456789abcdef")},
         {QStringLiteral("mt.example")}},
        {"MTProxy secret, link",
         QStringLiteral("tg://proxy?server=mt.example&port=443&secret=ee0123456789abcdef"),
         {QStringLiteral("0123456789abcdef")},
         {QStringLiteral("server=mt.example")}},
        {"confirmation code, JSON",
         QStringLiteral(R"({"code":"482913","email":"a@b.c","password":"N3w-pass"})"),
         {QStringLiteral("482913"), QStringLiteral("N3w-pass")},
         {QStringLiteral("a@b.c")}},
        {"confirmation code, text",
         QStringLiteral("code=482913&email=a@b.c&password=N3w-pass"),
         {QStringLiteral("482913"), QStringLiteral("N3w-pass")},
         {QStringLiteral("a@b.c")}},
        {"a country's code is no secret",
         QStringLiteral(R"([{"id":1,"code":"RU","name":"Russia"}])"),
         {},
         {QStringLiteral(R"("code":"RU")")}},
    };
    for (const auto &c : cases) {
        const QString masked = maskSecrets(c.text);
        // The country row has nothing to hide, so this loop is empty for it and only the kept text
        // is checked.
        for (const auto &secret : c.hidden)
            EXPECT_FALSE(masked.contains(secret)) << c.name << ": " << masked.toStdString();
        for (const auto &text : c.kept)
            EXPECT_TRUE(masked.contains(text)) << c.name << ": " << masked.toStdString();
    }
}

// What the logger keeps and prints is masked when it is written, so no view or copy of the
// history can show a secret.
TEST_F(LogTest, RecordsAreMaskedWhenWritten)
{
    Log::i(QStringLiteral(R"(reset: {"code":"482913","email":"a@b.c"})"), QStringLiteral("auth"));
    EXPECT_FALSE(last().text.contains(QStringLiteral("482913"))) << last().text.toStdString();
    // The trace is a field of its own and must be masked as well as the text. The escaped quote
    // makes the value ab"cd, so a mask that stops too early would leave "cd" behind.
    Log::e(QStringLiteral("failed"), {}, QStringLiteral(R"(at {"password":"ab\"cd"})"));
    EXPECT_FALSE(last().stackTrace.contains(QStringLiteral("cd"))) << last().stackTrace.toStdString();
}
