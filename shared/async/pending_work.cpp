/*
 * Keeps two process-wide atomic counters: a scope raises the count while it lives and adds to the
 * finished total when it ends, and a time wait lowers the count until its release.
 */
#include "shared/async/pending_work.h"

namespace tervane::shared {

std::atomic<int> PendingWork::_count{0};
std::atomic<long long> PendingWork::_finished{0};

int PendingWork::count()
{
    return _count.load();
}

long long PendingWork::finished()
{
    return _finished.load();
}

PendingWork::Scope::Scope()
{
    ++_count;
}

PendingWork::Scope::~Scope()
{
    --_count;
    ++_finished;
}

PendingWork::TimeWait::TimeWait()
{
    --_count;
}

void PendingWork::TimeWait::release()
{
    if (_held) {
        _held = false;
        ++_count;
    }
}

} // namespace tervane::shared
