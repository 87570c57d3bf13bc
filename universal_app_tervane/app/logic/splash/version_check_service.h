#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace tervane::app {

// What the version check found; the desktop build is always up to date.
enum class VersionCheckResult { forceUpdate, softUpdate, upToDate };

struct VersionCheckData {
    VersionCheckResult result = VersionCheckResult::upToDate;
    QString version;

    friend bool operator==(const VersionCheckData &, const VersionCheckData &) = default;
};

// The client's version check. The desktop build is distributed without a store, so it reports the
// running version as current and never offers an update.
class VersionCheckService {
public:
    [[nodiscard]] QCoro::Task<VersionCheckData> check() const;
};

} // namespace tervane::app
