/*
 * Resolves the address anew on each call, so a changed environment variable takes effect at the
 * next call.
 */
#include "data/proxy/public_ip_info_url.h"

#include "build_settings.h"

namespace tervane::data {

QString publicIpInfoUrl()
{
    QString url = qEnvironmentVariable("TERVANE_IP_INFO_URL").trimmed();
    // A variable holding only blanks counts as unset.
    if (url.isEmpty())
        url = QString::fromUtf8(build::ipInfoUrl);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace tervane::data
