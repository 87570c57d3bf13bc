#pragma once

// The splash area: the start, the consent pages and the update page.
#define TERVANE_SPLASH_PATHS(X)                                                                    \
    X(splash, "/splash")                                                                           \
    X(privacyPolicy, "/privacy_policy")                                                            \
    X(notificationPermission, "/notificationPermission")                                           \
    X(forceUpdate, "/force_update")
