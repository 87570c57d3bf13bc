// Linked only into executables that use mimalloc (see tervane_link_allocator).
#include <mimalloc.h>

#include <cstdlib>

namespace {

// mimalloc hands freed pages back to the system 25 ms after they empty. A large account's connect
// frees and takes again megabytes in bursts (thousands of requests, configuration text, JSON
// values), and each give-back is a madvise with a TLB flush on every core the process runs on
// plus page faults to take the pages again: a quarter of the connect's CPU time went there.
// A second's delay keeps the pages through a burst; memory at rest is given back as before.
constexpr long kDecommitDelayMs = 1000;

struct AllocatorOptions {
    AllocatorOptions()
    {
        // The user's own setting of the environment stays in force.
        if (std::getenv("MIMALLOC_DECOMMIT_DELAY") == nullptr && std::getenv("MIMALLOC_RESET_DELAY") == nullptr)
            mi_option_set(mi_option_decommit_delay, kDecommitDelayMs);
    }
};

const AllocatorOptions allocatorOptions;

} // namespace
