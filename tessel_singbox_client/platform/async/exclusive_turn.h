#pragma once

#include "tessel_singbox_client/platform/async/settable.h"

#include <memory>
#include <variant>

namespace tessel::singbox {

// A place in a chain of operations that must not overlap: it waits for the operation before it,
// and lets the next one go when it is dropped, however its own operation ends.
class ExclusiveTurn {
public:
    using Chain = Settable<std::monostate>;

    // A chain whose first operation may start at once.
    [[nodiscard]] static std::shared_ptr<Chain> openChain()
    {
        auto chain = Chain::create();
        chain->set({});
        return chain;
    }

    explicit ExclusiveTurn(std::shared_ptr<Chain> &chain)
        : _previous(chain)
        , _mine(Chain::create())
    {
        chain = _mine;
    }
    // The chain never fails: an operation's error is its caller's, not the next operation's.
    ~ExclusiveTurn() { _mine->set({}); }
    ExclusiveTurn(const ExclusiveTurn &) = delete;
    ExclusiveTurn &operator=(const ExclusiveTurn &) = delete;

    [[nodiscard]] Chain::Awaiter previous() { return _previous->wait(); }

private:
    std::shared_ptr<Chain> _previous;
    std::shared_ptr<Chain> _mine;
};

} // namespace tessel::singbox
