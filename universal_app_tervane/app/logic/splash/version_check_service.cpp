#include "app/logic/splash/version_check_service.h"

namespace tervane::app {

QCoro::Task<VersionCheckData> VersionCheckService::check() const
{
    co_return VersionCheckData{VersionCheckResult::upToDate, QString()};
}

} // namespace tervane::app
