#pragma once

#include <QString>

#include <variant>

namespace tervane::app {

struct ConnectSuccess {
    friend bool operator==(const ConnectSuccess &, const ConnectSuccess &) = default;
};

// Why a connect failed: one of the codes below, and a message for the user (may be empty).
struct ConnectFailure {
    QString code;
    QString message;

    friend bool operator==(const ConnectFailure &, const ConnectFailure &) = default;
};

// The result of ProxyVpnCore::connect: exactly one of the two kinds.
using ConnectResult = std::variant<ConnectSuccess, ConnectFailure>;

[[nodiscard]] inline bool isSuccess(const ConnectResult &result)
{
    return std::holds_alternative<ConnectSuccess>(result);
}

// The failure codes of a connect.
namespace connect_failure_codes {
inline const QString unsupportedPlatform = QStringLiteral("unsupported_platform");
inline const QString permissionDenied = QStringLiteral("permission_denied");
inline const QString serviceNotReady = QStringLiteral("service_not_ready");
inline const QString connectFailed = QStringLiteral("connect_failed");
// Given up because the session it was for has ended.
inline const QString abandoned = QStringLiteral("abandoned");
} // namespace connect_failure_codes

} // namespace tervane::app
