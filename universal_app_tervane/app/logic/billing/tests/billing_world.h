#pragma once

#include "app/logic/main/main_service.h"
#include "app/logic/tests/fake_data_container.h"
#include "app/network/network_request_handler.h"
#include "app/shell/tests/recording_request_handler.h"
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
        calls << QStringLiteral("fetchBalance");
        co_await wait();
        // A copy: g++ 12 moves a member named in co_return.
        const auto answer = balance;
        co_return answer;
    }
    QCoro::Task<shared::Result<billing::CalcAmountModel>> calcOrderAmount(shared::Json) override
    {
        co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::unknown));
    }
    QCoro::Task<shared::Result<QString>> pay(shared::Json body) override
    {
        calls << QStringLiteral("pay");
        bodies << body;
        co_await wait();
        // A copy: g++ 12 moves a member named in co_return.
        const auto answer = payUrl;
        co_return answer;
    }
    QCoro::Task<shared::Result<QList<billing::GroupeInfoSubModel>>> fetchSubscriptions() override
    {
        calls << QStringLiteral("fetchSubscriptions");
        co_return QList<billing::GroupeInfoSubModel>{};
    }
    QCoro::Task<shared::Result<QList<billing::PaymentModel>>> fetchPaymentMethods() override
    {
        calls << QStringLiteral("fetchPaymentMethods");
        co_await wait();
        // A copy: g++ 12 moves a member named in co_return.
        const auto answer = paymentMethods;
        co_return answer;
    }
    QCoro::Task<shared::Result<bool>> createOrder(shared::Json) override { co_return true; }
    QCoro::Task<shared::Result<billing::PartnerProgramInfoModel>> fetchPartnerProgramInfo() override
    {
        calls << QStringLiteral("fetchPartnerProgramInfo");
        co_await wait();
        // A copy: g++ 12 moves a member named in co_return.
        const auto answer = info;
        co_return answer;
    }
    QCoro::Task<shared::Result<billing::PartnerCouponsModel>> fetchPartnerCoupons() override
    {
        calls << QStringLiteral("fetchPartnerCoupons");
        co_await wait();
        // A copy: g++ 12 moves a member named in co_return.
        const auto answer = coupons;
        co_return answer;
    }
    QCoro::Task<shared::Result<bool>> createPartnerCoupon() override
    {
        calls << QStringLiteral("createPartnerCoupon");
        co_await wait();
        // A copy: g++ 12 moves a member named in co_return.
        const auto answer = couponCreated;
        co_return answer;
    }

    [[nodiscard]] int count(const QString &call) const { return int(calls.count(call)); }

private:
    QCoro::Task<> wait()
    {
        if (delay.count() > 0)
            co_await _clock->sleep(delay);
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

// The billing state's surroundings: the repositories, the request handler (its snack bars
// recorded), a main service whose browser launch is recorded, and the fake clock.
struct BillingWorld {
    BillingWorld()
    {
        container.registerSingleton<domain::AuthRepository>(auth);
        mainService = std::make_shared<app::MainService>(
            app::mainServiceUseCases(container), [this](const QUrl &url) {
                opened << url.toString();
                return browserOpens;
            });
        settle();
    }
    ~BillingWorld() { settle(); }

    [[nodiscard]] billing::BillingUseCases useCases() const { return billing::BillingUseCases::over(balance, extend); }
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
    FakeDataContainer container;
    std::shared_ptr<app::MainService> mainService;
    QStringList snackBars;
    std::shared_ptr<app::NetworkRequestHandler> requests = recordingRequestHandler(clock.get(), snackBars);
    QStringList opened;
    bool browserOpens = true;
};

} // namespace tervane::testing
