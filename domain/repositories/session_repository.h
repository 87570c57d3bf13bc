#pragma once

#include "domain/enums/domain_enums.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tervane::domain {

class SessionRepository {
public:
    virtual ~SessionRepository() = default;

    // The stored state; nothing when none is stored or the stored name names no state.
    virtual QCoro::Task<std::optional<SessionState>> fetchState() = 0;
    // Completes once the state is stored; a failed write throws.
    virtual QCoro::Task<> saveState(SessionState state) = 0;
};

} // namespace tervane::domain
