#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace tervane::testing {

// A certificate authority and a server certificate for 127.0.0.1 and localhost, made once per
// process with fresh keys. Only the test client trusts the authority: hand it
// clientConfiguration().
class TestCertificate {
public:
    [[nodiscard]] static const TestCertificate &instance();

    [[nodiscard]] const QSslCertificate &authority() const { return _authority; }
    [[nodiscard]] const QSslCertificate &serverCertificate() const { return _serverCertificate; }
    [[nodiscard]] const QSslKey &serverKey() const { return _serverKey; }
    // The default configuration with the test authority as the only trusted one.
    [[nodiscard]] QSslConfiguration clientConfiguration() const;

private:
    TestCertificate();

    QSslCertificate _authority;
    QSslCertificate _serverCertificate;
    QSslKey _serverKey;
};

} // namespace tervane::testing
