// The developer settings in memory, for the debug and settings store tests.
#pragma once

#include "app/logic/debug/debug_service.h"
#include "domain/repositories/debug_settings_repository.h"
#include "testing/support/fake_clock.h"

#include <QList>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace tervane::testing {

class FakeDebugSettingsRepository final : public domain::DebugSettingsRepository {
public:
    FakeDebugSettingsRepository()
    {
        const auto defaults = app::DebugService::defaultMockData();
        stored.mockIp = defaults.ip;
        stored.mockPortHttp = *defaults.portHttp;
        stored.mockPortSocks5 = *defaults.portSocks5;
        stored.mockUsername = defaults.username;
        stored.mockPassword = defaults.password;
    }

    domain::DebugSettingsModel stored;
    QList<domain::DebugSettingsModel> writes;
    std::optional<shared::Flavor> storedFlavor;
    QList<shared::Flavor> flavorWrites;
    // The store refuses the flavour (answers false) or breaks (throws).
    bool refuseFlavor = false;
    bool failWrites = false;
    // The flavour save takes this long on the clock, when one is given.
    FakeClock *clock = nullptr;
    std::chrono::milliseconds flavorDelay{0};

    QCoro::Task<domain::DebugSettingsModel> fetchDebugSettings() override
    {
        auto answer = stored;
        co_return answer;
    }
    QCoro::Task<> updateDebugSettings(domain::DebugSettingsModel settings) override
    {
        if (failWrites)
            throw std::runtime_error("disk full");
        writes << settings;
        stored = settings;
        co_return;
    }
    std::optional<shared::Flavor> fetchServerFlavor() override { return storedFlavor; }
    QCoro::Task<bool> updateServerFlavor(shared::Flavor flavor) override
    {
        flavorWrites << flavor;
        if (clock && flavorDelay.count() > 0)
            co_await clock->sleep(flavorDelay);
        if (refuseFlavor)
            co_return false;
        storedFlavor = flavor;
        co_return true;
    }
};

} // namespace tervane::testing
