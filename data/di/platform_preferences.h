#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::data {

class AppPreferences;

// The platform's preferences store of the program: opened on first use (start-up opens it before
// anything reads a preference) and the same store afterwards. The composition root owns one and
// registers it in the container.
class PlatformPreferences {
public:
    using Opener = std::function<std::shared_ptr<AppPreferences>()>;

    // The store in the directory (the platform's default folder when empty).
    explicit PlatformPreferences(QString directory = {});
    // The store the opener gives (tests that script the secret service).
    explicit PlatformPreferences(Opener opener);

    // Opens the store on the first call; later calls return that store.
    [[nodiscard]] QCoro::Task<std::shared_ptr<AppPreferences>> open();

private:
    Opener _opener;
    std::shared_ptr<AppPreferences> _opened;
};

} // namespace tervane::data
