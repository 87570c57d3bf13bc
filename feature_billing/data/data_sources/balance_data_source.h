#pragma once

#include "feature_billing/domain/repositories/balance_repository.h"
#include "feature_billing/domain/repositories/extend_repository.h"

namespace tervane::billing {

// Where the balance and renewal operations are answered (the web API, or canned answers): the
// same operations the repositories offer, so one declaration serves both.
using BalanceDataSource = BalanceRepository;
using ExtendDataSource = ExtendRepository;

} // namespace tervane::billing
