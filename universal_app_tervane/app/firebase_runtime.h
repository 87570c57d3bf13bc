#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace tervane::app {

// The crash-report facade. No crash reporter exists on this desktop build, so it records nothing.
class FirebaseRuntime {
public:
    [[nodiscard]] static constexpr bool isAvailable() { return false; }
    static QCoro::Task<> recordError(std::exception_ptr error, QString stack, std::optional<QString> reason = {});
};

} // namespace tervane::app
