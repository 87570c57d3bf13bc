// Awaiting a reply's end resumes the waiter once, also when Qt reports the end twice (it does for
// a reply aborted while its error answer is still queued from the network thread).
#include "data/network/reply_finished.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tervane::testing {
namespace {

using data::ReplyFinished;

// A reply whose end the test reports, as often as it likes.
class ScriptedReply : public QNetworkReply {
public:
    void end()
    {
        setFinished(true);
        Q_EMIT finished();
    }
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

QCoro::Task<> awaitBoth(ScriptedReply &first, ScriptedReply &second, std::vector<std::string> &steps)
{
    co_await ReplyFinished(&first);
    steps.emplace_back("first ended");
    co_await ReplyFinished(&second);
    steps.emplace_back("second ended");
}

TEST(ReplyFinishedTest, AnEndReportedTwiceResumesTheWaiterOnce)
{
    ScriptedReply first;
    ScriptedReply second;
    std::vector<std::string> steps;
    const auto task = awaitBoth(first, second, steps);
    EXPECT_TRUE(steps.empty()) << "resumed before the reply ended";

    first.end();
    ASSERT_EQ(steps, std::vector<std::string>{"first ended"});
    // The second report must not wake the coroutine, which now waits for something else.
    first.end();
    EXPECT_EQ(steps, std::vector<std::string>{"first ended"}) << "the first reply's second end resumed the waiter again";

    second.end();
    EXPECT_EQ(steps, (std::vector<std::string>{"first ended", "second ended"}));
    EXPECT_TRUE(task.isReady());
}

} // namespace
} // namespace tervane::testing
