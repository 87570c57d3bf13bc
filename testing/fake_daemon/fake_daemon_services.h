#pragma once

#include <grpcpp/server.h>

#include <memory>
#include <string>

namespace fake_daemon {

// Asks every running handler to finish; streams end at their next step.
void requestShutdown();
[[nodiscard]] bool shuttingDown();

// The system service: StartedService, ManagedService and ControlService on `listen`. Null when the
// address cannot be bound.
[[nodiscard]] std::unique_ptr<grpc::Server> startServiceServer(const std::string &listen);

// The configuration-check worker: ApplicationService on `listen`; `port` receives the bound port.
[[nodiscard]] std::unique_ptr<grpc::Server> startWorkerServer(const std::string &listen, int *port);

} // namespace fake_daemon
