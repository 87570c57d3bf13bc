#pragma once

#include <grpcpp/completion_queue.h>

namespace tessel::singbox {

// Something waiting for one gRPC completion. complete() runs on the completion thread and must
// only hand its result on (to the event loop) or start the call's next operation.
class CompletionTag {
public:
    virtual ~CompletionTag() = default;
    virtual void complete(bool ok) = 0;
};

// The one completion queue of the client's gRPC calls, and the one thread that waits on it. Both
// live for the rest of the process once started, so no call ever outlives its queue; the thread
// does nothing but pass completions to their tags.
[[nodiscard]] grpc::CompletionQueue *clientCompletionQueue();

} // namespace tessel::singbox
