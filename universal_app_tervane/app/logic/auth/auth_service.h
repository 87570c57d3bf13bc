#pragma once

#include "shared/exceptions/remote_exception.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace tervane::domain {
class AcceptTermsUseCase;
class FetchAcceptTermsUseCase;
class FetchIsAuthUseCase;
class RequestConfirmationRecoveryPasswordUseCase;
class RequestLoginUseCase;
class RequestRecoveryPasswordUseCase;
class RequestRefreshTokenUseCase;
class RequestRegistrationUseCase;
} // namespace tervane::domain

namespace tervane::app {

class NetworkRequestHandler;

// The account requests of the sign-in forms and the start-up questions of the splash flow (is an
// access token stored, are the terms accepted, refresh the tokens). Every web-API request except
// the token refresh goes through the network request handler. One per process.
class AuthService : public QObject {
    Q_OBJECT
    // Whether an access token is stored, as last read by fetchIsAuth.
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
public:
    // Receives the failure of a request after the handler's standard reporting.
    using ErrorCallback = std::function<void(const shared::RemoteException &)>;

    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::FetchIsAuthUseCase> fetchIsAuthUseCase;
        std::shared_ptr<domain::RequestLoginUseCase> requestLoginUseCase;
        std::shared_ptr<domain::RequestRegistrationUseCase> requestRegistrationUseCase;
        std::shared_ptr<domain::RequestRecoveryPasswordUseCase> requestRecoveryPasswordUseCase;
        std::shared_ptr<domain::RequestRefreshTokenUseCase> requestRefreshTokenUseCase;
        std::shared_ptr<domain::RequestConfirmationRecoveryPasswordUseCase> requestConfirmationRecoveryPasswordUseCase;
        std::shared_ptr<domain::FetchAcceptTermsUseCase> fetchAcceptTermsUseCase;
        std::shared_ptr<domain::AcceptTermsUseCase> acceptTermsUseCase;
    };

    // Starts reading whether an access token is stored.
    explicit AuthService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases, QObject *parent = nullptr);
    ~AuthService() override;

    [[nodiscard]] bool isAuth() const { return _isAuth; }

    // Each is true only when the server accepted the request.
    QCoro::Task<bool> requestLogin(QString email, QString password, ErrorCallback onError);
    QCoro::Task<bool> requestRegistration(QString email, ErrorCallback onError);
    QCoro::Task<bool> requestRecoveryPassword(QString email);
    QCoro::Task<bool> requestConfirmationRecoveryPassword(QString email, QString code, QString newPassword,
                                                          ErrorCallback onError);
    // How a token refresh ended: only a 4xx answer refuses it; a time-out, a dropped connection
    // or a 5xx answer (whatever its body) leaves the session as it is, unanswered.
    enum class RefreshOutcome { refreshed, refused, unanswered };
    // A new token pair from the server, stored. A failure is logged and shows nothing.
    QCoro::Task<RefreshOutcome> requestRefreshToken();
    QCoro::Task<> fetchIsAuth();
    // A failure gives false and shows nothing.
    QCoro::Task<bool> fetchIsAcceptTerms();
    QCoro::Task<bool> acceptTerms();

Q_SIGNALS:
    void isAuthChanged();

private:
    std::shared_ptr<NetworkRequestHandler> _requests;
    UseCases _useCases;
    bool _isAuth = false;
};

} // namespace tervane::app
