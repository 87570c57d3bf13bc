#include "domain/usecases/debug/verify_dev_password_use_case.h"

#include <QCryptographicHash>

namespace tervane::domain {

VerifyDevPasswordUseCase::VerifyDevPasswordUseCase(QString expectedDigest)
    : _expectedDigest(std::move(expectedDigest))
{
}

bool VerifyDevPasswordUseCase::execute(const QString &password) const
{
    const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Case-sensitive on purpose: an expected digest written in upper case matches nothing.
    return QString::fromLatin1(digest) == _expectedDigest;
}

} // namespace tervane::domain
