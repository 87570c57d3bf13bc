#pragma once

#include <QCoro/QCoroTask>

namespace tervane::shared {
class ServiceLocator;
}

namespace tervane::app {

// The second half of start-up: fills the container (data, domain, application, then billing),
// applies the stored developer flavour and creates the directory service so that the countries
// and legal texts start loading.
class AppInitializer {
public:
    explicit AppInitializer(shared::ServiceLocator &locator);

    // A failing step ends start-up: the preferences or the local database could not be opened,
    // or billing could not register.
    QCoro::Task<> init();

private:
    void applyStoredServerFlavor();
    void _setupJivo();

    shared::ServiceLocator &_locator;
};

} // namespace tervane::app
