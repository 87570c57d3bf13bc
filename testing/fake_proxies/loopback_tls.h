#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace tervane::testing {

// A self-signed certificate for "localhost" and 127.0.0.1, made once per test process, so the
// fake services can speak TLS and a client can verify them by trusting this one certificate.
class LoopbackTls {
public:
    [[nodiscard]] static const QSslCertificate &certificate();
    [[nodiscard]] static const QSslKey &privateKey();
    // What a fake service answers a TLS client with.
    [[nodiscard]] static QSslConfiguration serverConfiguration();
    // A client configuration that trusts the loopback certificate and nothing else.
    [[nodiscard]] static QSslConfiguration clientConfiguration();
};

} // namespace tervane::testing
