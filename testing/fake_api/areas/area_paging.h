#pragma once

#include "shared/json/json.h"

#include <QStringList>
#include <QUrlQuery>

namespace tervane::testing {

// The items of a list from "offset", at most "limit" of them (all when no limit is asked).
[[nodiscard]] shared::Json pageOf(const shared::Json &items, const QUrlQuery &query);
// Every value of a repeated query key, in order.
[[nodiscard]] QStringList queryValues(const QUrlQuery &query, const QString &key);
// A decimal path or query value; -1 when it is not one.
[[nodiscard]] qint64 decimal(const QString &text);

} // namespace tervane::testing
