/*
 * Each Scope raises one shared, unlocked integer when built and lowers it when destroyed; count()
 * reads it.
 */
#include "tessel_singbox_client/platform/async/pending_work.h"

namespace tessel::singbox {

namespace {
int &counter()
{
    static int value = 0;
    return value;
}
} // namespace

int PendingWork::count()
{
    return counter();
}

PendingWork::Scope::Scope()
{
    ++counter();
}

PendingWork::Scope::~Scope()
{
    --counter();
}

} // namespace tessel::singbox
