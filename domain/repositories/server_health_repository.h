/*
 * Declares one awaited check of the server, whose outcome arrives as a Result.
 */
#pragma once

#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>

namespace tervane::domain {

class ServerHealthRepository {
public:
    virtual ~ServerHealthRepository() = default;

    virtual QCoro::Task<shared::Result<bool>> checkServerHealth() = 0;
};

} // namespace tervane::domain
