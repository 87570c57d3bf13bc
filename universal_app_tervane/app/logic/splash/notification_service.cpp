/*
 * Gives the splash flow its notification steps without showing any notification.
 */
#include "app/logic/splash/notification_service.h"

#include "shared/logging/log.h"

namespace tervane::app {

NotificationService::NotificationService(PermissionQuery permission)
    : _permission(std::move(permission))
{
}

QCoro::Task<> NotificationService::init()
{
    if (!_initialized) {
        // Set before the log call, so the repeated calls that startup retries make log just once.
        _initialized = true;
        shared::Log::d(QStringLiteral("Local notifications set up with the default action \"Open notification\""),
                       QStringLiteral("NotificationService"));
    }
    co_return;
}

QCoro::Task<bool> NotificationService::requestNotificationPermission() const
{
    co_return false;
}

QCoro::Task<std::optional<bool>> NotificationService::areNotificationsEnabled() const
{
    // Tested first because calling an empty std::function throws.
    co_return _permission ? _permission() : std::nullopt;
}

} // namespace tervane::app
