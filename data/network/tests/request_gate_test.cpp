#include "data/network/request_gate.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <vector>

namespace tervane::testing {
namespace {

using data::RequestGate;

// Requests arriving at one gate, each noting its name once it is let in; places are left by the
// test.
class Crowd {
public:
    explicit Crowd(int limit) : gate(limit) {}

    // Arrives and tells whether it went straight in.
    bool arrive(int name)
    {
        _tasks.push_back(travel(gate, order, name));
        return !order.empty() && order.back() == name;
    }
    void arriveEach(int count)
    {
        for (int name = 0; name < count; ++name)
            arrive(name);
    }

    RequestGate gate;
    std::vector<int> order;

private:
    static QCoro::Task<> travel(RequestGate &gate, std::vector<int> &order, int name)
    {
        co_await gate.enter();
        order.push_back(name);
    }

    std::vector<QCoro::Task<>> _tasks;
};

TEST(RequestGateTest, LetsTheLimitThroughAndTheRestInTheirOrder)
{
    Crowd crowd(2);
    RequestGate &gate = crowd.gate;
    crowd.arriveEach(5);

    EXPECT_EQ(crowd.order, (std::vector<int>{0, 1}));
    EXPECT_EQ(gate.travelling(), 2);
    EXPECT_EQ(gate.waiting(), 3);

    gate.leave();
    EXPECT_EQ(crowd.order, (std::vector<int>{0, 1, 2}));
    // A newcomer does not jump the queue while others wait.
    EXPECT_FALSE(crowd.arrive(9));
    gate.leave();
    gate.leave();
    gate.leave();
    EXPECT_EQ(crowd.order, (std::vector<int>{0, 1, 2, 3, 4, 9}));
    EXPECT_EQ(gate.travelling(), 2);
    EXPECT_EQ(gate.waiting(), 0);

    gate.leave();
    gate.leave();
    EXPECT_EQ(gate.travelling(), 0);
    // Free places are taken at once.
    EXPECT_TRUE(crowd.arrive(10));
}

TEST(RequestGateTest, ReleasingAllLetsEveryWaiterInHoldingAPlace)
{
    Crowd crowd(1);
    RequestGate &gate = crowd.gate;
    crowd.arriveEach(4);
    ASSERT_EQ(gate.waiting(), 3);

    gate.releaseAll();
    EXPECT_EQ(crowd.order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(gate.waiting(), 0);
    EXPECT_EQ(gate.travelling(), 4);
    for (int i = 0; i < 4; ++i)
        gate.leave();
    EXPECT_EQ(gate.travelling(), 0);
}

} // namespace
} // namespace tervane::testing
