#pragma once

#include <QString>

namespace tervane::app {

// Where an image path from the server loads from: an http(s) URL or a data:image URI as it
// stands, any other text relative to the host of `apiBaseUrl` (the web API in force); empty for
// nothing to show (an empty path, or another scheme, which the program does not load).
[[nodiscard]] QString serverImageUrl(const QString &apiBaseUrl, const QString &path);

} // namespace tervane::app
