#pragma once

#include <QString>

namespace tervane::domain {

// The developer-mode lock: the SHA-256 of the typed password, as 64 lower-case hexadecimal
// characters, must equal the expected digest exactly. The digest is a build setting given by the
// composition root (tervane::build::devPasswordSha256), never a literal here.
class VerifyDevPasswordUseCase {
public:
    explicit VerifyDevPasswordUseCase(QString expectedDigest);

    [[nodiscard]] bool execute(const QString &password) const;

private:
    QString _expectedDigest;
};

} // namespace tervane::domain
