/*
 * Derives the server flavour from the build settings, names it for the log and turns it into
 * web-API base URLs. A non-blank TERVANE_API_BASE_URLS is consulted before the flavour, which then
 * plays no part in the list.
 */
#include "shared/constants/env_constants.h"

#include "build_settings.h"
#include "shared/logging/log.h"

#include <cstring>

namespace tervane::shared {

namespace {
QString baseUrl(const char *host)
{
    return QStringLiteral("https://%1%2").arg(QLatin1String(host), QLatin1String(build::apiPath));
}
} // namespace

QString flavorName(Flavor flavor)
{
    return flavor == Flavor::develop ? QStringLiteral("develop") : QStringLiteral("production");
}

QString toString(Flavor flavor)
{
    return QStringLiteral("Flavor.") + flavorName(flavor);
}

Flavor EnvConstants::buildFlavor()
{
    // The match is exact: any text other than "develop", even "Develop", selects production.
    return std::strcmp(build::flavor, "develop") == 0 ? Flavor::develop : Flavor::production;
}

void EnvConstants::init(Flavor flavor)
{
    Log::d(toString(flavor), QStringLiteral("FLAVOR"));
}

QStringList UrlConstants::appApiBaseUrls(Flavor flavor)
{
    const QString override = qEnvironmentVariable("TERVANE_API_BASE_URLS");
    // A variable holding only spaces counts as unset. Otherwise " a , b " gives "a" and "b", used
    // as written: no scheme or API path is added to them.
    if (!override.trimmed().isEmpty()) {
        QStringList urls;
        for (const auto &url : override.split(QLatin1Char(','), Qt::SkipEmptyParts))
            urls << url.trimmed();
        return urls;
    }
    if (flavor == Flavor::develop)
        return {baseUrl(build::apiHostDevelop)};
    return {baseUrl(build::apiHostMain), baseUrl(build::apiHostSecondary)};
}

} // namespace tervane::shared
