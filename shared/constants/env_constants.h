#pragma once

#include <QString>
#include <QStringList>

namespace tervane::shared {

enum class Flavor { develop, production };

[[nodiscard]] QString toString(Flavor flavor);
[[nodiscard]] QString flavorName(Flavor flavor);

// The build environment. The flavour is chosen by the build; the one in force at run time is a
// RuntimeFlavor, which the developer mode may switch.
class EnvConstants {
public:
    [[nodiscard]] static Flavor buildFlavor();
    // Logs the flavour in force. (The web API takes no build-time credentials: none are kept or
    // logged.)
    static void init(Flavor flavor);
};

// The web-API base URLs of a flavour, in failover order. TERVANE_API_BASE_URLS
// (comma-separated) replaces both flavours' lists, for tests and local development.
class UrlConstants {
public:
    [[nodiscard]] static QStringList appApiBaseUrls(Flavor flavor);
};

// The period lengths in days that the buying and renewal forms offer.
inline constexpr int periods[] = {5, 30, 90, 360};

} // namespace tervane::shared
