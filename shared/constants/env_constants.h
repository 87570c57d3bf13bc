#pragma once

#include <QString>
#include <QStringList>

namespace tervane::shared {

enum class Flavor { develop, production };

[[nodiscard]] QString toString(Flavor flavor);
[[nodiscard]] QString flavorName(Flavor flavor);

// The build environment. The flavour is chosen by the build and may be replaced at run time by
// the developer mode; nothing else here changes.
class EnvConstants {
public:
    [[nodiscard]] static Flavor flavor();
    static void setFlavor(Flavor flavor);
    // Logs the flavour. (The web API takes no build-time credentials: none are kept or logged.)
    static void init();
};

// The web-API base URLs of the current flavour, in failover order. TERVANE_API_BASE_URLS
// (comma-separated) replaces both flavours' lists, for tests and local development.
class UrlConstants {
public:
    [[nodiscard]] static QStringList appApiBaseUrls();
    [[nodiscard]] static QString appApiBaseUrl();
};

// The period lengths in days that the buying and renewal forms offer.
inline constexpr int periods[] = {5, 30, 90, 360};

} // namespace tervane::shared
