#pragma once

#include <QCoro/QCoroTask>

namespace tervane::shared {
class ServiceLocator;
}

namespace tervane::billing {

// Registers the billing package: its clients, API services, data sources and repositories as
// lazy singletons, and its use cases (below). Needs the data package's registrations
// (interceptors, base-URL switcher, HTTP client builder) at the first lookup.
QCoro::Task<> configureBillingInjection(shared::ServiceLocator &locator);

// Registers billing's use cases and BillingUseCases as factories over the container's
// BalanceRepository and ExtendRepository: every BillingUseCases holds use cases of its own over the
// one pair of repositories. Tests call it over their fake repositories.
void registerBillingUseCases(shared::ServiceLocator &locator);

} // namespace tervane::billing
