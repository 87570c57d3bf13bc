#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tervane::app {

// The platform's local notifications. The desktop build shows none and has no permission to ask
// for; init only records the desktop default action.
class NotificationService {
public:
    // What the system answers when asked whether the program may notify.
    using PermissionQuery = std::function<std::optional<bool>()>;

    // `permission` stands in for the system's answer (tests); none answers nothing, as the desktop.
    explicit NotificationService(PermissionQuery permission = {});

    QCoro::Task<> init();
    // Always false: there is no permission to ask for on the desktop.
    [[nodiscard]] QCoro::Task<bool> requestNotificationPermission() const;
    // No answer on the desktop.
    [[nodiscard]] QCoro::Task<std::optional<bool>> areNotificationsEnabled() const;
    [[nodiscard]] bool isInitialized() const { return _initialized; }

private:
    PermissionQuery _permission;
    bool _initialized = false;
};

} // namespace tervane::app
