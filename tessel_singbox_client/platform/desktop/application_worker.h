#pragma once

#include "tessel_singbox_client/platform/desktop/desktop_environment.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tessel::singbox {

// Checks configurations in a short-lived, unprivileged run of the daemon program: "worker
// --listen 127.0.0.1:0" reports "READY <port>", serves the configuration check on that loopback
// port, and is ended after its one call. Every worker process is reaped.
class ApplicationWorker {
public:
    ApplicationWorker(QString programPath, DesktopEnvironment environment);

    // Completes when the worker accepts the configuration. Fails with the check's GrpcError when
    // it rejects it, and otherwise with the reason the worker could not be used: a missing
    // program (DaemonNotFoundException), a program that does not start (ProcessException), no
    // ready line in time (TimeoutException) or no port in it (StateError).
    [[nodiscard]] QCoro::Task<> checkConfig(QString config) const;

    [[nodiscard]] const QString &programPath() const { return _programPath; }

    // The port of a ready line: its last space-separated word as a decimal port number.
    [[nodiscard]] static std::optional<quint16> portOfReadyLine(const QString &line);

private:
    QString _programPath;
    DesktopEnvironment _environment;
};

} // namespace tessel::singbox
