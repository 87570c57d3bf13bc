#pragma once

#include "domain/entities/tags_model.h"
#include "testing/support/fake_clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace tervane::testing {

// A proxy count that the fake web API answers after `delayMs` on the test's clock.
inline QCoro::Task<qint64> countLater(std::shared_ptr<FakeClock> clock, int delayMs, qint64 answer)
{
    co_await clock->sleep(std::chrono::milliseconds(delayMs));
    co_return answer;
}

// A search of the filter's lists that finishes a moment later on the test's clock.
inline QCoro::Task<> searchLater(std::shared_ptr<FakeClock> clock)
{
    co_await clock->sleep(std::chrono::milliseconds(5));
}

inline domain::TagsModel tag(qint64 id, const char *value)
{
    domain::TagsModel result;
    result.id = id;
    result.value = QString::fromLatin1(value);
    return result;
}

} // namespace tervane::testing
