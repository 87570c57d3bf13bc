#pragma once

#include <QString>

namespace tervane::data {

// The root URL of the public IP-information service: the build's setting, or TERVANE_IP_INFO_URL
// when set (tests and local development). No trailing slash.
[[nodiscard]] QString publicIpInfoUrl();

} // namespace tervane::data
