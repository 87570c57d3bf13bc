// The phone chat's opener over a channel whose native side is the test: the four steps in order
// with the user's token, and a failing step ending the sequence.
#include "app/logic/tickets/support_chat.h"

#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "jivosdk_plugin/tests/scripted_method_channel.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane;
using jivosdk::ChannelValue;
using jivosdk::StringMap;
using jivosdk::testing::ScriptedMethodChannel;

namespace {

// Serves both as the expected call order and as the list of steps to fail, so its order must match
// openSupportChat.
const QStringList openingSteps{QStringLiteral("session:setContactInfo"), QStringLiteral("session:setup"),
                               QStringLiteral("display:setLocale"), QStringLiteral("display:present")};

struct TokenCase {
    const char *name;
    QString email;
    QString token;
};

TEST(SupportChatTest, TheUserTokenIsTheEmailInUrlSafeBase64)
{
    const TokenCase cases[] = {
        {"guest", QString(), QString()},
        {"three-byte multiple", QStringLiteral("abc@de.fg"), QStringLiteral("YWJjQGRlLmZn")},
        {"padded", QStringLiteral("user@example.org"), QStringLiteral("dXNlckBleGFtcGxlLm9yZw==")},
        // Non-ASCII letters go in as their UTF-8 bytes; the URL-safe alphabet has "-" and "_".
        {"non-ASCII", QStringLiteral("ёж@пример.рф"), QStringLiteral("0ZHQtkDQv9GA0LjQvNC10YAu0YDRhA==")},
        {"url-safe letters", QStringLiteral("~~~?"), QStringLiteral("fn5-Pw==")},
    };
    for (const auto &c : cases) {
        // Names the failing row in the output, as the expectation line is the same for all of
        // them.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::chatUserToken(c.email), c.token);
    }
}

TEST(SupportChatTest, OpeningTheChatSendsContactSessionLanguageAndPresent)
{
    auto channel = std::make_shared<ScriptedMethodChannel>();
    jivosdk::JivoPlugin plugin(channel, QStringLiteral("Ab3dE6gH9k"));

    EXPECT_TRUE(tervane::testing::runTask(app::openSupportChat(&plugin, QString(), QStringLiteral("ru"))).has_value());
    EXPECT_EQ(channel->sentMethods(), openingSteps);
    // A guest: empty e-mail and empty token.
    EXPECT_EQ(std::get<StringMap>(channel->sent[0].arguments)[1],
              std::make_pair(QStringLiteral("email"), QString()));
    // Index 1 is the second entry of the argument map, so these checks also depend on the order in
    // which the plugin writes its arguments.
    EXPECT_EQ(std::get<StringMap>(channel->sent[1].arguments)[1],
              std::make_pair(QStringLiteral("user_token"), QString()));
    // With an empty country code the locale is sent as the bare language string.
    EXPECT_EQ(channel->sent[2].arguments, ChannelValue(QStringLiteral("ru")));

    // The same plugin opens a second chat; clearing the record makes indexes 0 to 2 refer to this
    // opening.
    channel->sent.clear();
    EXPECT_TRUE(tervane::testing::runTask(
                    app::openSupportChat(&plugin, QStringLiteral("user@example.org"), QStringLiteral("en")))
                    .has_value());
    EXPECT_EQ(std::get<StringMap>(channel->sent[0].arguments)[1],
              std::make_pair(QStringLiteral("email"), QStringLiteral("user@example.org")));
    EXPECT_EQ(std::get<StringMap>(channel->sent[1].arguments)[1],
              std::make_pair(QStringLiteral("user_token"), QStringLiteral("dXNlckBleGFtcGxlLm9yZw==")));
    EXPECT_EQ(channel->sent[2].arguments, ChannelValue(QStringLiteral("en")));
}

TEST(SupportChatTest, AFailingStepEndsTheOpening)
{
    for (qsizetype failing = 0; failing < openingSteps.size(); ++failing) {
        SCOPED_TRACE(openingSteps[failing].toStdString());
        // A new channel for each round starts with no calls and no failures left from the previous
        // one.
        auto channel = std::make_shared<ScriptedMethodChannel>();
        jivosdk::JivoPlugin plugin(channel, QStringLiteral("Ab3dE6gH9k"));
        const jivosdk::PlatformException refusal{QStringLiteral("error"), QStringLiteral("refused")};
        channel->failing.insert(openingSteps[failing], refusal);
        const auto opened = tervane::testing::runTask(
            app::openSupportChat(&plugin, QStringLiteral("user@example.org"), QStringLiteral("en")));
        // Stops the test here on an unexpected success, before error() is read from a result that
        // has none.
        ASSERT_FALSE(opened.has_value());
        EXPECT_EQ(opened.error(), refusal);
        // The failing step itself is sent, the later ones are not: with failing = 1 the record
        // holds the first two steps.
        EXPECT_EQ(channel->sentMethods(), openingSteps.mid(0, failing + 1));
    }
}

} // namespace
