#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace tervane::shared {

// Start-up warm-up of the key-value preferences store: loads it before anything reads it.
class PreferencesHelper {
public:
    using Opener = std::function<QCoro::Task<>()>;

    static QCoro::Task<> init(Opener open);
    static QCoro::Task<> initRegistrationForm(Opener open);
};

} // namespace tervane::shared
