#pragma once

#include "shared/constants/env_constants.h"

#include <QStringList>

namespace tervane::shared {

// The server flavour in force: the build's until the developer mode switches it. The program's
// start makes one and hands it to what reads or sets it; a test makes its own, so none has to
// put a shared setting back.
class RuntimeFlavor {
public:
    RuntimeFlavor()
        : RuntimeFlavor(EnvConstants::buildFlavor())
    {
    }
    explicit RuntimeFlavor(Flavor initial)
        : _flavor(initial)
    {
    }

    [[nodiscard]] Flavor flavor() const { return _flavor; }
    void setFlavor(Flavor flavor) { _flavor = flavor; }

    // The web-API base URLs of the flavour in force, read anew on every call.
    [[nodiscard]] QStringList apiBaseUrls() const { return UrlConstants::appApiBaseUrls(_flavor); }
    [[nodiscard]] QString apiBaseUrl() const { return apiBaseUrls().constFirst(); }

private:
    Flavor _flavor;
};

} // namespace tervane::shared
