/*
 * Turns the wire tokens into the domain model, where missing and empty can no longer be told
 * apart.
 */
#include "data/auth/auth_response_data_mapper.h"

namespace tervane::data {

domain::AuthResponseModel AuthResponseDataMapper::toModel(const AuthResponseData &data)
{
    domain::AuthResponseModel model;
    model.accessToken = data.accessToken.value_or(QString());
    model.refreshToken = data.refreshToken.value_or(QString());
    return model;
}

} // namespace tervane::data
