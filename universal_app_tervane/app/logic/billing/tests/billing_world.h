#pragma once

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/tests/fake_data_container.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/network/network_request_handler.h"
#include "app/shell/tests/recording_request_handler.h"
#include "areas/shell_wiring.h"
#include "di/billing_injection.h"
#include "di/service_use_cases.h"
#include "domain/tests/fake_session_repositories.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>

namespace tervane::testing {

using namespace std::chrono_literals;

// The billing web API in memory: scripted results per operation, the calls in order, and an
// optional delay on the fake clock before every answer.
class FakeBalanceRepository final : public billing::BalanceRepository {
public:
    explicit FakeBalanceRepository(std::shared_ptr<FakeClock> clock)
        : _clock(std::move(clock))
    {
    }

    shared::Result<billing::BalanceModel> balance = billing::BalanceModel{};
    shared::Result<QList<billing::PaymentModel>> paymentMethods = QList<billing::PaymentModel>{};
    // All operations the server holds; pages are cut from them by "limit" and "offset".
    QList<billing::OperationModel> allOperations;
    bool operationsFail = false;
    shared::Result<QString> payUrl = QStringLiteral("https://pay.test/checkout?id=1");
    shared::Result<billing::PartnerProgramInfoModel> info = billing::PartnerProgramInfoModel{};
    shared::Result<billing::PartnerCouponsModel> coupons = billing::PartnerCouponsModel{};
    shared::Result<bool> couponCreated = true;
    std::chrono::milliseconds delay{0};

    QStringList calls;
    QList<shared::Json> bodies;

    QCoro::Task<shared::Result<billing::OperationsPage>> fetchOperations(domain::QueryMap query) override
    {
        calls << QStringLiteral("fetchOperations");
        bodies << query;
        // The page is cut when the request arrives, as a server would, and answered later.
        const qint64 limit = query.value("limit", qint64(100));
        const qint64 offset = query.value("offset", qint64(0));
        billing::OperationsPage page;
        page.items = allOperations.mid(offset, limit);
        page.hasMore = page.items.size() == limit;
        const bool fail = operationsFail;
        co_await wait();
        if (fail)
            co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
        co_return page;
    }
    QCoro::Task<shared::Result<billing::BalanceModel>> fetchBalance() override
    {
        return answer(QStringLiteral("fetchBalance"), balance);
    }
    QCoro::Task<shared::Result<billing::CalcAmountModel>> calcOrderAmount(shared::Json) override
    {
        co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::unknown));
    }
    QCoro::Task<shared::Result<QString>> pay(shared::Json body) override
    {
        bodies << body;
        return answer(QStringLiteral("pay"), payUrl);
    }
    QCoro::Task<shared::Result<QList<billing::GroupeInfoSubModel>>> fetchSubscriptions() override
    {
        calls << QStringLiteral("fetchSubscriptions");
        co_return QList<billing::GroupeInfoSubModel>{};
    }
    QCoro::Task<shared::Result<QList<billing::PaymentModel>>> fetchPaymentMethods() override
    {
        return answer(QStringLiteral("fetchPaymentMethods"), paymentMethods);
    }
    QCoro::Task<shared::Result<bool>> createOrder(shared::Json) override { co_return true; }
    QCoro::Task<shared::Result<billing::PartnerProgramInfoModel>> fetchPartnerProgramInfo() override
    {
        return answer(QStringLiteral("fetchPartnerProgramInfo"), info);
    }
    QCoro::Task<shared::Result<billing::PartnerCouponsModel>> fetchPartnerCoupons() override
    {
        return answer(QStringLiteral("fetchPartnerCoupons"), coupons);
    }
    QCoro::Task<shared::Result<bool>> createPartnerCoupon() override
    {
        return answer(QStringLiteral("createPartnerCoupon"), couponCreated);
    }

    [[nodiscard]] int count(const QString &call) const { return int(calls.count(call)); }

private:
    QCoro::Task<> wait()
    {
        if (delay.count() > 0)
            co_await _clock->sleep(delay);
    }
    // Journals the call and, after the delay, answers what the member holds then (a test may
    // change it meanwhile).
    template <typename T>
    QCoro::Task<T> answer(QString call, const T &member)
    {
        calls << call;
        co_await wait();
        // A copy: g++ 12 moves a member named in co_return.
        const T value = member;
        co_return value;
    }

    std::shared_ptr<FakeClock> _clock;
};

// Renewals answer what the test sets, or fail with a network error.
class FakeExtendRepository final : public billing::ExtendRepository {
public:
    std::optional<bool> answer = true;
    QList<std::pair<shared::Json, qint64>> calls;

    QCoro::Task<shared::Result<bool>> autorenewProxies(shared::Json body) override { return reply(body, -1); }
    QCoro::Task<shared::Result<bool>> autorenewProxy(shared::Json body, qint64 id) override { return reply(body, id); }
    QCoro::Task<shared::Result<bool>> renewProxies(shared::Json body) override { return reply(body, 0); }

private:
    QCoro::Task<shared::Result<bool>> reply(shared::Json body, qint64 id)
    {
        calls.append({body, id});
        if (!answer)
            co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
        co_return *answer;
    }
};

// The billing stores' surroundings as the program wires them, in memory: the program's billing
// use cases over the fake repositories, the request handler (its snack bars in `snackBars`), a
// main service whose browser launch is recorded, the services the billing hook registers, and a
// navigation service whose snack bars land in `shownSnackBars`; all on one fake clock. The store
// factories read it through shellWiring().
struct BillingWorld {
    BillingWorld()
    {
        container.provide<domain::AuthRepository>(auth)
            .provide<billing::BalanceRepository>(balance)
            .provide<billing::ExtendRepository>(extend);
        billing::registerBillingUseCases(container);
        mainService = std::make_shared<app::MainService>(
            app::mainServiceUseCases(container), [this](const QUrl &url) {
                opened << url.toString();
                return browserOpens;
            });
        container.registerSingleton<app::MainService>(mainService);
        container.registerSingleton<app::NetworkRequestHandler>(requests);
        balanceService = std::make_shared<app::BalanceService>(requests, *container.get<billing::BillingUseCases>());
        container.registerSingleton<app::BalanceService>(balanceService);
        container.registerLazySingleton<app::SubscriptionsService>([this] {
            return std::make_shared<app::SubscriptionsService>(requests, *container.get<billing::BillingUseCases>());
        });
        // As the root view does: snack bars are shown. Each is recorded and put away at once, so
        // none waits behind another on the clock.
        navigation.setRootViewAttached(true);
        auto *queue = navigation.snackBars();
        QObject::connect(queue, &app::SnackBarQueue::currentChanged, queue, [this, queue] {
            if (!queue->visible())
                return;
            shownSnackBars << queue->text();
            queue->hideCurrent();
        });
        settle();
    }
    ~BillingWorld() { settle(); }

    // What the store factories read: the container, the navigation and the clock.
    [[nodiscard]] app::ShellWiring shellWiring()
    {
        return {.locator = &container, .navigation = &navigation, .clock = clock.get()};
    }
    // Lets queued work run without moving the clock.
    static void settle()
    {
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void finish(QCoro::Task<> task) { runTaskOnClock(*clock, std::move(task)); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeBalanceRepository> balance = std::make_shared<FakeBalanceRepository>(clock);
    std::shared_ptr<FakeExtendRepository> extend = std::make_shared<FakeExtendRepository>();
    std::shared_ptr<FakeAuthRepository> auth = std::make_shared<FakeAuthRepository>();
    QStringList snackBars;
    std::shared_ptr<app::NetworkRequestHandler> requests = recordingRequestHandler(clock.get(), snackBars);
    app::NavigationService navigation{*clock};
    QStringList shownSnackBars;
    QStringList opened;
    bool browserOpens = true;
    FakeDataContainer container;
    std::shared_ptr<app::MainService> mainService;
    std::shared_ptr<app::BalanceService> balanceService;
};

} // namespace tervane::testing
