#pragma once

// The settings area: the hub, the account and the user's preferences.
#define TERVANE_SETTINGS_PATHS(X)                                                                  \
    X(settings, "/settings")                                                                       \
    X(account, "/account")                                                                         \
    X(changePassword, "/change_password")                                                          \
    X(typeProxy, "/type_proxy")                                                                    \
    X(notifications, "/notifications")                                                             \
    X(tags, "/tags")                                                                               \
    X(language, "/language")                                                                       \
    X(acceptIp, "/accept_ip")
