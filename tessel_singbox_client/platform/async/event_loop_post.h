#pragma once

#include <functional>

namespace tessel::singbox {

// Carries work from other threads (gRPC's completion threads) to the Qt event loop of the main
// thread, where all of the client's state lives.

// Makes the main thread ready to receive work; call on the main thread before the first post.
void prepareEventLoopPost();

// Queues work to run on the main thread's event loop. Thread-safe. Work posted after the
// application object is gone is dropped.
void postToEventLoop(std::function<void()> work);

} // namespace tessel::singbox
