#include "data/network/request_gate.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <deque>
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

// The clients of one network manager share its gates: a closing client takes its own waiting
// requests out, without a place, and the other clients' requests keep their order and the limit.
TEST(RequestGateTest, WithdrawingAClientsWaitersLeavesTheOthersInTheirOrder)
{
    RequestGate gate(1);
    const int closing = 0;
    const int staying = 0;
    struct Arrival {
        const void *owner;
        std::optional<bool> admitted;
    };
    std::deque<Arrival> arrivals{{&staying, {}}, {&closing, {}}, {&staying, {}}, {&closing, {}}, {&staying, {}}};
    const auto wait = [](RequestGate &g, Arrival &arrival) -> QCoro::Task<> {
        RequestGate::Waiter waiter(arrival.owner);
        arrival.admitted = co_await g.enter(waiter);
    };
    std::vector<QCoro::Task<>> tasks;
    for (Arrival &arrival : arrivals)
        tasks.push_back(wait(gate, arrival));
    ASSERT_EQ(gate.waiting(), 4);
    EXPECT_EQ(gate.waitingOf(&closing), 2);

    gate.withdrawAllOf(&closing);
    EXPECT_EQ(arrivals[1].admitted, false);
    EXPECT_EQ(arrivals[3].admitted, false);
    EXPECT_EQ(gate.waitingOf(&closing), 0);
    EXPECT_EQ(gate.waitingOf(&staying), 2);
    EXPECT_EQ(gate.travelling(), 1) << "a withdrawn request took a place";

    gate.leave();
    EXPECT_EQ(arrivals[2].admitted, true);
    EXPECT_FALSE(arrivals[4].admitted.has_value()) << "the limit was passed";
    gate.leave();
    EXPECT_EQ(arrivals[4].admitted, true);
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
