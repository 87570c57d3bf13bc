#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tervane::data {

class AppPreferences;

// The platform's preferences store of the process: opened on first use (start-up opens it before
// anything reads a preference) and the same instance afterwards.
class PlatformPreferences {
public:
    // Opens the store in the directory on the first call; later calls return that store.
    static QCoro::Task<std::shared_ptr<AppPreferences>> instance(QString directory = {});
    // Forgets the opened store (tests that open another directory).
    static void resetForTesting();
    // The store later calls return (tests that script the secret service).
    static void useForTesting(std::shared_ptr<AppPreferences> preferences);
};

} // namespace tervane::data
