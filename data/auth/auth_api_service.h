#pragma once

#include "data/auth/auth_response_data.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tervane::data {

class AuthAppServerApiClient;

// The auth endpoints. Each throws the RemoteException of a failed call.
class AuthApiService {
public:
    explicit AuthApiService(std::shared_ptr<AuthAppServerApiClient> client);

    // {"email", "password", "p": 1}
    QCoro::Task<AuthResponseData> requestLogin(shared::Json body);
    // {"email", "p": 1}; the answer is not read.
    QCoro::Task<> requestRegistration(shared::Json body);
    // {"email", "p": 1}; the answer is not read.
    QCoro::Task<> requestRecoveryPassword(shared::Json body);
    // {"code", "email", "password"}; the answer is not read.
    QCoro::Task<> requestConfirmationRecoveryPassword(shared::Json body);
    QCoro::Task<AuthResponseData> requestRefreshToken(QString refreshToken);

private:
    std::shared_ptr<AuthAppServerApiClient> _client;
};

} // namespace tervane::data
