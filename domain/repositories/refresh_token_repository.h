#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tervane::domain {

// The silent re-login after a 401; no use case reaches it.
class RefreshTokenRepository {
public:
    virtual ~RefreshTokenRepository() = default;

    // The new access token, or nothing when the re-login was not possible or failed.
    virtual QCoro::Task<std::optional<QString>> refreshToken() = 0;
};

} // namespace tervane::domain
