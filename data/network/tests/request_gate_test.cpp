#include "data/network/request_gate.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <optional>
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
        RequestGate::Waiter waiter;
        co_await gate.enter(waiter);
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

// A request whose time runs out while it waits leaves the queue without a place; the others keep
// their order and the places stay counted.
TEST(RequestGateTest, AWithdrawnWaiterLeavesWithoutAPlace)
{
    RequestGate gate(1);
    std::vector<RequestGate::Waiter *> entries(3, nullptr);
    std::vector<std::optional<bool>> admitted(3);
    const auto wait = [](RequestGate &g, RequestGate::Waiter *&slot, std::optional<bool> &out) -> QCoro::Task<> {
        RequestGate::Waiter waiter;
        slot = &waiter;
        out = co_await g.enter(waiter);
    };
    std::vector<QCoro::Task<>> tasks;
    for (size_t i = 0; i < 3; ++i)
        tasks.push_back(wait(gate, entries[i], admitted[i]));
    ASSERT_EQ(admitted[0], true);
    ASSERT_EQ(gate.waiting(), 2);

    const auto waiter = gate.withdraw(*entries[1]);
    ASSERT_TRUE(waiter);
    EXPECT_EQ(gate.waiting(), 1);
    waiter.resume();
    EXPECT_EQ(admitted[1], false);
    EXPECT_EQ(gate.travelling(), 1);
    gate.leave();
    EXPECT_EQ(admitted[2], true) << "the next in line takes the place";
    gate.leave();
    EXPECT_EQ(gate.travelling(), 0);
}

} // namespace
} // namespace tervane::testing
