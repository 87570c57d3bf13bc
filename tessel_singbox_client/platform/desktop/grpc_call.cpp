/*
 * Converts a failed gRPC status into the exception callers see, and builds the status reported for
 * an expired deadline.
 */
#include "tessel_singbox_client/platform/desktop/grpc_call.h"

namespace tessel::singbox {

GrpcError grpcErrorOf(const grpc::Status &status)
{
    return GrpcError(static_cast<int>(status.error_code()), QString::fromStdString(status.error_message()));
}

grpc::Status deadlineExceededStatus()
{
    return {grpc::StatusCode::DEADLINE_EXCEEDED, "Deadline Exceeded"};
}

} // namespace tessel::singbox
