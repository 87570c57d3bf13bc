#pragma once

#include "tessel_singbox_client/platform/desktop/desktop_environment.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tessel::singbox {

// Checks configurations in a short-lived, unprivileged run of the daemon program: "worker
// --listen 127.0.0.1:0" reports "READY <port>", serves the configuration check on that loopback
// port, and is ended after its one call. Every worker process is reaped.
class ApplicationWorker {
public:
    // `findProgram` names the daemon program at the moment a worker starts, so a program that
    // appears after the client started is found, as the service manager finds it.
    ApplicationWorker(std::function<QString()> findProgram, DesktopEnvironment environment);

    // Completes when the worker accepts the configuration. Fails with the check's GrpcError when
    // it rejects it, and otherwise with the reason the worker could not be used: a missing
    // program (DaemonNotFoundException), a program that does not start (ProcessException), no
    // ready line in time (TimeoutException) or no port in it (WorkerNotReadyException).
    [[nodiscard]] QCoro::Task<> checkConfig(QString config) const;

    [[nodiscard]] QString programPath() const { return _findProgram(); }

    // The port of a ready line: its last space-separated word as a decimal port number.
    [[nodiscard]] static std::optional<quint16> portOfReadyLine(const QString &line);

private:
    std::function<QString()> _findProgram;
    DesktopEnvironment _environment;
};

} // namespace tessel::singbox
