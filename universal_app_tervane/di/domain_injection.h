#pragma once

namespace tervane::shared {
class ServiceLocator;
}

namespace tervane::domain {

// Registers every use case as a factory over the repositories already registered by the data
// package. VerifyDevPasswordUseCase is not among them: the application registers it with the
// build's digest.
void configureDomainInjection(shared::ServiceLocator &locator);

} // namespace tervane::domain
