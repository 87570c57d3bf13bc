#include "data/network/request_gate.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <vector>

namespace tervane::testing {
namespace {

using data::RequestGate;

// Enters the gate and notes its turn; its place is left by the test.
struct Traveller {
    bool inside = false;
};

QCoro::Task<> travel(RequestGate &gate, Traveller &traveller, std::vector<int> &order, int name)
{
    co_await gate.enter();
    traveller.inside = true;
    order.push_back(name);
}

TEST(RequestGateTest, LetsTheLimitThroughAndTheRestInTheirOrder)
{
    RequestGate gate(2);
    std::vector<Traveller> travellers(5);
    std::vector<int> order;
    std::vector<QCoro::Task<>> tasks;
    for (int i = 0; i < 5; ++i)
        tasks.push_back(travel(gate, travellers[i], order, i));

    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(gate.travelling(), 2);
    EXPECT_EQ(gate.waiting(), 3);

    gate.leave();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // A newcomer does not jump the queue while others wait.
    Traveller late;
    tasks.push_back(travel(gate, late, order, 9));
    EXPECT_FALSE(late.inside);
    gate.leave();
    gate.leave();
    gate.leave();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 9}));
    EXPECT_EQ(gate.travelling(), 2);
    EXPECT_EQ(gate.waiting(), 0);

    gate.leave();
    gate.leave();
    EXPECT_EQ(gate.travelling(), 0);
    // Free places are taken at once.
    Traveller next;
    tasks.push_back(travel(gate, next, order, 10));
    EXPECT_TRUE(next.inside);
}

TEST(RequestGateTest, ReleasingAllLetsEveryWaiterInHoldingAPlace)
{
    RequestGate gate(1);
    std::vector<Traveller> travellers(4);
    std::vector<int> order;
    std::vector<QCoro::Task<>> tasks;
    for (int i = 0; i < 4; ++i)
        tasks.push_back(travel(gate, travellers[i], order, i));
    ASSERT_EQ(gate.waiting(), 3);

    gate.releaseAll();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(gate.waiting(), 0);
    EXPECT_EQ(gate.travelling(), 4);
    for (int i = 0; i < 4; ++i)
        gate.leave();
    EXPECT_EQ(gate.travelling(), 0);
}

} // namespace
} // namespace tervane::testing
