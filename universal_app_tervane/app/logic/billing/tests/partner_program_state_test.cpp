// PartnerProgramService and PartnerProgramStore, as the program builds them, over an in-memory
// billing API, the system clipboard and a fake clock.
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/tests/billing_world.h"
#include "di/store_factories.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tervane::testing {
namespace {

using billing::Money;
using billing::PartnerCouponsModel;
using billing::PartnerProgramInfoModel;

// Drives the partner programme store through loading, failure, retry, coupon creation and copying.
// A test puts its answers and delays into world.balance, builds the store, lets world.settle() run
// the pending work and moves world.clock to end a wait. The answers must be in place before
// build(), because the store starts its load on construction. The fixture also listens to the real
// system clipboard, so a copy is checked by what arrived there and not just by the store's own
// mark.
class PartnerProgramStateTest : public ::testing::Test {
protected:
    PartnerProgramStateTest()
    {
        world.balance->info = PartnerProgramInfoModel{.totalIncome = Money::fromHundredths(12050), .rewardPercent = 15};
        world.balance->coupons = PartnerCouponsModel{.coupons = {"A1"}, .canCreate = true};
        auto *systemClipboard = QGuiApplication::clipboard();
        // The watcher is the context object of the connection, so the lambda stops being called
        // once the watcher is gone. The clipboard belongs to the application and outlives each
        // fixture, which makes that end necessary.
        QObject::connect(systemClipboard, &QClipboard::dataChanged, &watcher,
                         [this, systemClipboard] { clipboard << systemClipboard->text(); });
    }
    ~PartnerProgramStateTest() override
    {
        // The store is null until build() runs, and the retry test creates its own stores and
        // leaves this one null.
        if (store)
            store->dispose();
    }

    // Builds the store, which starts loading at once.
    void build() { store.reset(app::makePartnerProgramStore(world.shellWiring())); }

    BillingWorld world;
    std::unique_ptr<app::PartnerProgramStore> store;
    // What the system clipboard was given, in order.
    QStringList clipboard;
    // Declared after the clipboard list and therefore destroyed before it, so no clipboard change
    // can reach the lambda once the list is gone.
    QObject watcher;
};

TEST_F(PartnerProgramStateTest, LoadsFiguresAndCouponsTogetherRightAfterItIsBuilt)
{
    world.balance->delay = 1000ms;
    build();
    EXPECT_TRUE(store->isLoading());
    world.settle();
    // The clock has not moved yet, so neither 1000 ms answer has come. Loads run one after the
    // other would show just the first name here.
    EXPECT_EQ(world.balance->calls, (QStringList{"fetchPartnerProgramInfo", "fetchPartnerCoupons"}))
        << "both loads start at once";
    world.clock->advance(1000ms);
    world.settle();
    EXPECT_FALSE(store->isLoading());
    EXPECT_TRUE(store->isLoaded());
    EXPECT_FALSE(store->isLoadFailed());
    EXPECT_EQ(store->info().totalIncome, Money::fromHundredths(12050));
    EXPECT_EQ(store->coupons(), QStringList{"A1"});
    EXPECT_TRUE(store->canCreateCoupon());
}

// Either half failing leaves the programme failed (not zero figures, not "no coupons") until a
// retry, or the page opened again (reloadFailed), brings both.
TEST_F(PartnerProgramStateTest, AFailedLoadIsFailedNotEmptyUntilARetryBringsIt)
{
    const auto networkFailure = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
    const struct {
        const char *name;
        bool infoFails;
        bool couponsFail;
    } cases[] = {{"figures", true, false}, {"coupons", false, true}, {"both", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.infoFails)
            world.balance->info = networkFailure;
        else
            world.balance->info = PartnerProgramInfoModel{.totalIncome = Money::fromHundredths(12050)};
        if (c.couponsFail)
            world.balance->coupons = networkFailure;
        else
            world.balance->coupons = PartnerCouponsModel{.coupons = {"A1"}, .canCreate = true};
        // Each case builds its own store after both answers are set, since a store keeps what its
        // first load brought.
        std::unique_ptr<app::PartnerProgramStore> ownFailed{app::makePartnerProgramStore(world.shellWiring())};
        app::PartnerProgramStore &failed = *ownFailed;
        world.settle();
        EXPECT_FALSE(failed.isLoading());
        EXPECT_TRUE(failed.isLoadFailed());
        EXPECT_FALSE(failed.isLoaded());
        EXPECT_FALSE(world.snackBars.isEmpty());

        world.balance->info = PartnerProgramInfoModel{.totalIncome = Money::fromHundredths(700)};
        world.balance->coupons = PartnerCouponsModel{.coupons = {"B2"}, .canCreate = false};
        // The retry asks for both halves even if one had succeeded: in the "coupons" case the
        // figures were 12050 and are expected to become 700.
        failed.reloadFailed();
        world.settle();
        EXPECT_TRUE(failed.isLoaded());
        EXPECT_FALSE(failed.isLoadFailed());
        EXPECT_EQ(failed.info().totalIncome, Money::fromHundredths(700));
        EXPECT_EQ(failed.coupons(), QStringList{"B2"});

        // Earlier loads and cases are counted too, so the check compares with the count just
        // before the second reloadFailed() and not with a fixed number.
        const int calls = world.balance->count("fetchPartnerProgramInfo");
        failed.reloadFailed();
        world.settle();
        EXPECT_EQ(world.balance->count("fetchPartnerProgramInfo"), calls) << "a loaded programme is not asked again";
        failed.dispose();
    }
}

TEST_F(PartnerProgramStateTest, CreatesOneCouponAtATimeAndReloadsOnlyTheCoupons)
{
    build();
    world.settle();
    // Drops the calls of the first load, so the list below holds just what creating a coupon
    // causes.
    world.balance->calls.clear();
    world.balance->coupons = PartnerCouponsModel{.coupons = {"A1", "B2"}, .canCreate = false};
    world.balance->delay = 1000ms;
    auto creating = store->createCouponAsync();
    EXPECT_TRUE(store->isCreatingCoupon());
    // Made while the first creation still waits for its delayed answer. It returns without a
    // request of its own, which is why one createPartnerCoupon is expected below.
    world.finish(store->createCouponAsync());
    world.finish(std::move(creating));
    EXPECT_EQ(world.balance->calls, (QStringList{"createPartnerCoupon", "fetchPartnerCoupons"}));
    EXPECT_EQ(store->coupons(), (QStringList{"A1", "B2"}));
    EXPECT_FALSE(store->canCreateCoupon());
    EXPECT_FALSE(store->isCreatingCoupon());

    world.balance->calls.clear();
    // An answer of false is a successful request that made no coupon, while the failure set
    // further down is a request that broke. The busy flag has to fall after both.
    world.balance->couponCreated = false;
    world.finish(store->createCouponAsync());
    EXPECT_EQ(world.balance->calls, QStringList{"createPartnerCoupon"}) << "a refusal reloads nothing";
    world.balance->couponCreated = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
    world.finish(store->createCouponAsync());
    EXPECT_FALSE(store->isCreatingCoupon());
}

TEST_F(PartnerProgramStateTest, TheCopiedMarkClearsTwoSecondsAfterTheCopyThatSetIt)
{
    build();
    world.settle();
    // The clipboard and the mark are set before the task first waits, so both can be read without
    // settling. The task itself stays open for the two seconds.
    auto copyA = store->copyAsync(QStringLiteral("A"));
    EXPECT_EQ(clipboard, QStringList{"A"});
    EXPECT_EQ(store->copiedValue(), "A");
    // With A copied at 0 ms and B at 1000 ms, A's wait ends at 2000 and B's at 3000. At 2000 the
    // mark already holds B, so it must stay.
    world.clock->advance(1000ms);
    auto copyB = store->copyAsync(QStringLiteral("B"));
    world.clock->advance(1000ms);
    world.settle();
    EXPECT_EQ(store->copiedValue(), "B") << "A's wait ends without touching B's mark";
    world.clock->advance(1000ms);
    world.settle();
    EXPECT_EQ(store->copiedValue(), "");
    world.finish(std::move(copyA));
    world.finish(std::move(copyB));

    // The end of a wait compares texts, not copies. C is copied at 0 and 500 ms, and the first
    // wait ends at 2000 and clears the mark, 500 ms before the second wait would.
    auto first = store->copyAsync(QStringLiteral("C"));
    world.clock->advance(500ms);
    auto second = store->copyAsync(QStringLiteral("C"));
    world.clock->advance(1500ms);
    world.settle();
    EXPECT_EQ(store->copiedValue(), "") << "the first copy's wait clears the same text";
    world.finish(std::move(first));
    world.finish(std::move(second));
    EXPECT_EQ(clipboard, (QStringList{"A", "B", "C", "C"}));
}

} // namespace
} // namespace tervane::testing
