#include "tessel_singbox_client/platform/desktop/grpc_completion_queue.h"

#include <thread>

namespace tessel::singbox {

grpc::CompletionQueue *clientCompletionQueue()
{
    // Never destroyed: shutting the queue down would need every call to have ended first, and the
    // process may end with streams still open.
    static grpc::CompletionQueue *const queue = [] {
        auto *created = new grpc::CompletionQueue;
        std::thread([created] {
            void *tag = nullptr;
            bool ok = false;
            while (created->Next(&tag, &ok))
                static_cast<CompletionTag *>(tag)->complete(ok);
        }).detach();
        return created;
    }();
    return queue;
}

} // namespace tessel::singbox
