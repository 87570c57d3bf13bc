#pragma once

#include <QCoro/QCoroTask>

namespace tervane::shared {
class ServiceLocator;
}

namespace tervane::data {

// Registers the data package: the preferences store, the response and error mappers, the base-URL
// switcher, the API clients with their interceptors, the data sources and the repositories, in
// the order in which they depend on each other. The preferences store is opened (awaited) first,
// through the PlatformPreferences the composition root registered.
QCoro::Task<> configureDataInjection(shared::ServiceLocator &locator);

} // namespace tervane::data
