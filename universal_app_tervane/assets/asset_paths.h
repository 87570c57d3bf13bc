#pragma once

#include <QString>

namespace tervane::assets {

// The packaged flag of a two-letter country code (any case), or the neutral placeholder for a
// code without one.
[[nodiscard]] QString flagAssetPath(const QString &countryCode);

// The placeholder shown for countries without a packaged flag.
[[nodiscard]] QString flagPlaceholderPath();

} // namespace tervane::assets
