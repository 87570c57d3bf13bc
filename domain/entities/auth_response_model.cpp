/*
 * Builds the log text and the hash of the token pair and pulls in its moc output.
 */
#include "domain/entities/auth_response_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

// Both tokens go through secret(), not field(), to keep them out of logs.
QString AuthResponseModel::toString() const
{
    return EntityText("AuthResponseModel")
        .secret("accessToken", accessToken)
        .secret("refreshToken", refreshToken)
        .str();
}

size_t qHash(const AuthResponseModel &value, size_t seed)
{
    return qHashMulti(seed, value.accessToken, value.refreshToken);
}

} // namespace tervane::domain

#include "moc_auth_response_model.cpp"
