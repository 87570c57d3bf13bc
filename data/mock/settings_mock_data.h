#pragma once

#include "shared/json/json.h"

namespace tervane::data {

// Sample documents of the mock settings source, each built once at first use, in the shapes the
// service uses: the user, the notification settings (with e-mail and messenger variants and
// other keys the reader ignores) and pages {"has_next", "page", "data"} of tags and addresses.
class SettingsMockData {
public:
    [[nodiscard]] static const shared::Json &user();
    [[nodiscard]] static const shared::Json &settings();
    [[nodiscard]] static const shared::Json &tags();
    [[nodiscard]] static const shared::Json &accessIps();
};

} // namespace tervane::data
