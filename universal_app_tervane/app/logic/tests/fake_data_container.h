#pragma once

#include "di/domain_injection.h"
#include "shared/di/service_locator.h"

#include <memory>
#include <utility>

namespace tervane::testing {

// The program's container with the data layer in memory: the use cases are the program's own
// (`domain::configureDomainInjection`), over the fake repositories a test registers under their
// interfaces, and a service's use cases come from `di/service_use_cases.h`, as in the program.
// A service built from it needs every repository its use cases read, registered before; a test that
// needs a fake use case unregisters the program's and registers its own.
class FakeDataContainer : public shared::ServiceLocator {
public:
    FakeDataContainer() { domain::configureDomainInjection(*this); }

    // Registers a fake under the repository interface it stands in for, in a member's initialiser.
    template<typename Repository>
    FakeDataContainer &provide(std::shared_ptr<Repository> fake)
    {
        registerSingleton<Repository>(std::move(fake));
        return *this;
    }
};

} // namespace tervane::testing
