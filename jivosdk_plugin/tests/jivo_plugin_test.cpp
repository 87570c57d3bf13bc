// The chat bridge: what each command puts on the channel, how calls from the kit are answered,
// and the process's plugin coming to life on first use.
#include "jivosdk_plugin/jivo/jivo_plugin.h"

#include "build_settings.h"
#include "jivosdk_plugin/channel/desktop_method_channel.h"
#include "jivosdk_plugin/tests/scripted_method_channel.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tervane::jivosdk;
using tervane::jivosdk::testing::ScriptedMethodChannel;
using tervane::testing::runTask;

namespace {

const QString channelId = QStringLiteral("Ab3dE6gH9k");

// Puts a plugin on a scripted channel so that the test plays the kit: commands are read back from
// the channel's journal, and handlers that ran are read from handled.
class JivoPluginTest : public ::testing::Test {
protected:
    JivoPluginTest()
    {
        // Every handler records what it was given.
        plugin.session().setUnreadCounterHandler(
            [this](qint64 count) { handled << QStringLiteral("unread %1").arg(count); });
        plugin.display().setExtraItemsHandler([this](qint64 item) { handled << QStringLiteral("extra %1").arg(item); });
        plugin.display().setAsksToAppearHandler([this] { handled << QStringLiteral("asks"); });
        plugin.display().setWillAppearHandler([this] { handled << QStringLiteral("will"); });
        plugin.display().setDidDisappearHandler([this] { handled << QStringLiteral("did"); });
        plugin.debugging().setArchiveLogsHandler(
            [this](const QString &logs) { handled << QStringLiteral("logs ") + logs; });
    }

    // Must stay above plugin: members are initialised in the order of declaration, and plugin's
    // initialiser copies this pointer.
    std::shared_ptr<ScriptedMethodChannel> channel = std::make_shared<ScriptedMethodChannel>();
    JivoPlugin plugin{channel, channelId};
    QStringList handled;
};

// One command and what it must put on the channel. The command is a function, not a ready task,
// because tasks start eagerly: a task built in the table would send before the loop clears the
// journal.
struct OutgoingCase {
    const char *name;
    std::function<QCoro::Task<CallResult>(JivoPlugin &)> command;
    QString method;
    ChannelValue arguments;
};

TEST_F(JivoPluginTest, CommandsPutTheirMethodAndArgumentsOnTheChannel)
{
    const OutgoingCase cases[] = {
        {"set-up", [](JivoPlugin &p) { return p.session().setup(QStringLiteral("dXNlckBleGFtcGxlLm9yZw==")); },
         QStringLiteral("session:setup"),
         StringMap{{QStringLiteral("channel_id"), channelId},
                   {QStringLiteral("user_token"), QStringLiteral("dXNlckBleGFtcGxlLm9yZw==")}}},
        {"anonymous set-up", [](JivoPlugin &p) { return p.session().setup(QString()); },
         QStringLiteral("session:setup"),
         StringMap{{QStringLiteral("channel_id"), channelId}, {QStringLiteral("user_token"), QString()}}},
        // Keys in the order the kit documents them, not sorted.
        {"contact", [](JivoPlugin &p) { return p.session().setContactInfo(QStringLiteral("user@example.org")); },
         QStringLiteral("session:setContactInfo"),
         StringMap{{QStringLiteral("name"), QString()},
                   {QStringLiteral("email"), QStringLiteral("user@example.org")},
                   {QStringLiteral("phone"), QString()},
                   {QStringLiteral("brief"), QString()}}},
        {"language alone", [](JivoPlugin &p) { return p.display().setLocale({QStringLiteral("ru"), {}}); },
         QStringLiteral("display:setLocale"), QStringLiteral("ru")},
        {"language and country",
         [](JivoPlugin &p) { return p.display().setLocale({QStringLiteral("en"), QStringLiteral("US")}); },
         QStringLiteral("display:setLocale"), QStringLiteral("en_US")},
        {"present", [](JivoPlugin &p) { return p.display().present(); }, QStringLiteral("display:present"),
         std::monostate{}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the journal is emptied for each; otherwise the size would
        // be 2 on the second row.
        channel->sent.clear();
        EXPECT_TRUE(runTask(c.command(plugin)).has_value());
        // An assertion that stops the test, because the lines below index the first entry and an
        // empty journal has none.
        ASSERT_EQ(channel->sent.size(), 1);
        EXPECT_EQ(channel->sent[0].method, c.method);
        // The texts alone would not do if values of two types were described alike, so the next
        // line also compares the variants themselves, type included.
        EXPECT_EQ(describe(channel->sent[0].arguments), describe(c.arguments));
        EXPECT_EQ(channel->sent[0].arguments, c.arguments);
    }
}

TEST_F(JivoPluginTest, ANativeErrorReachesTheCaller)
{
    const PlatformException refused{QStringLiteral("error"), QStringLiteral("kit not ready")};
    // The error is keyed by the full method name; a command with another name would still be
    // answered true.
    channel->failing.insert(QStringLiteral("display:present"), refused);
    const CallResult result = runTask(plugin.display().present());
    ASSERT_FALSE(result.has_value());
    // Code and message are compared together, so the error has to pass through the plugin
    // unchanged.
    EXPECT_EQ(result.error(), refused);
}

// One call from the kit. With answeredTrue false the reply must be the bad-arguments error;
// handled lists what the handlers record and stays empty when none may run.
struct IncomingCase {
    const char *name;
    QString method;
    ChannelValue argument;
    bool answeredTrue;
    QStringList handled;
};

TEST_F(JivoPluginTest, CallsFromTheKitRunTheirHandlerAndAreAnsweredTrue)
{
    // An unknown name and a wrong argument type both leave handled empty, and only the answer
    // tells them apart: true for the name nobody takes, an error for the type.
    const IncomingCase cases[] = {
        {"unread counter", QStringLiteral("session:updateUnreadCounter(number)"), qint64(3), true, {"unread 3"}},
        {"extra item", QStringLiteral("display:setExtraItems:callback"), qint64(1), true, {"extra 1"}},
        {"asks to appear", QStringLiteral("display:asksToAppear"), std::monostate{}, true, {"asks"}},
        {"will appear", QStringLiteral("display:willAppear"), std::monostate{}, true, {"will"}},
        {"did disappear", QStringLiteral("display:didDisappear"), std::monostate{}, true, {"did"}},
        {"archived logs", QStringLiteral("debugging:archiveLogs:callback"), QStringLiteral("log text"), true,
         {"logs log text"}},
        // Names are compared exactly, parentheses included.
        {"unknown method", QStringLiteral("session:updateUnreadCounter"), qint64(3), true, {}},
        {"other kit method", QStringLiteral("notifications:didReceive"), QStringLiteral("x"), true, {}},
        // An argument of another type is refused and runs nothing.
        {"counter as text", QStringLiteral("session:updateUnreadCounter(number)"), QStringLiteral("3"), false, {}},
        {"logs as a number", QStringLiteral("debugging:archiveLogs:callback"), qint64(1), false, {}},
        {"argument where none is taken", QStringLiteral("display:willAppear"), QStringLiteral("now"), false, {}},
        {"no extra item", QStringLiteral("display:setExtraItems:callback"), std::monostate{}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Records of the previous row would otherwise be counted with this one: the second row
        // would see "unread 3" as well as "extra 1".
        handled.clear();
        // The plugin's handler runs inside receive(), so both the reply and the records are
        // complete when it returns and no event loop is needed.
        const ChannelReply reply = channel->receive(c.method, c.argument);
        EXPECT_EQ(reply.has_value(), c.answeredTrue);
        if (c.answeredTrue)
            EXPECT_EQ(*reply, ChannelValue(true));
        else
            EXPECT_EQ(reply.error().code, QString::fromLatin1(badArgumentsCode));
        EXPECT_EQ(handled, c.handled);
    }
}

TEST(JivoPluginLifetimeTest, APluginReceivesCallsOnlyWhileItExists)
{
    // Held outside the inner block so that it outlives the plugin and can show that the plugin
    // took its handler off the channel.
    auto channel = std::make_shared<ScriptedMethodChannel>();
    {
        JivoPlugin plugin(channel, channelId);
        EXPECT_TRUE(channel->hasHandler());
    }
    EXPECT_FALSE(channel->hasHandler());
    // With no handler left, the channel answers with an error of its own and does not call into
    // the destroyed plugin.
    EXPECT_FALSE(channel->receive(QStringLiteral("display:willAppear")).has_value());
}

// The factory is given a channel but no channel id, so the test finds out which id it used by
// reading a command that carries it.
TEST(JivoPluginLifetimeTest, TheProgramsPluginIsBuiltOverThePlatformChannel)
{
    auto channel = std::make_shared<ScriptedMethodChannel>();
    const auto plugin = JivoPlugin::overPlatformChannel(channel);
    EXPECT_TRUE(channel->hasHandler());

    // The token does not matter here; set-up is sent because its arguments include the channel id.
    EXPECT_TRUE(runTask(plugin->session().setup(QString())).has_value());
    ASSERT_EQ(channel->sent.size(), 1);
    // Throws, and so fails the test, if the arguments are not a string map.
    const auto &arguments = std::get<StringMap>(channel->sent[0].arguments);
    // Index 0 relies on the map keeping the order in which set-up lists its pairs, with the
    // channel id first.
    EXPECT_EQ(arguments[0],
              std::make_pair(QStringLiteral("channel_id"), QString::fromLatin1(tervane::build::jivoChannelId)));
}

// A desktop channel has no kit behind it. The plugin is still built and attached as usual, and a
// command comes back as an ordinary error result that names the method and the channel.
TEST(DesktopMethodChannelTest, EveryCommandFailsAsAMissingImplementation)
{
    auto channel = std::make_shared<DesktopMethodChannel>(QStringLiteral("jivosdk_plugin"));
    JivoPlugin plugin(channel, channelId);
    EXPECT_TRUE(channel->hasMethodCallHandler());
    const CallResult result = runTask(plugin.session().setContactInfo(QStringLiteral("user@example.org")));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, QString::fromLatin1(missingImplementationCode));
    EXPECT_EQ(result.error().message,
              QStringLiteral("No implementation found for method session:setContactInfo on channel jivosdk_plugin"));
}

} // namespace
