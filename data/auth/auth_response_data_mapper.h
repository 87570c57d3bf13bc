#pragma once

#include "data/auth/auth_response_data.h"
#include "domain/entities/auth_response_model.h"

namespace tervane::data {

class AuthResponseDataMapper {
public:
    // A missing token becomes empty text.
    [[nodiscard]] static domain::AuthResponseModel toModel(const AuthResponseData &data);
};

} // namespace tervane::data
