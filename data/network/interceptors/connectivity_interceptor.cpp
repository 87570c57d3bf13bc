/*
 * Stops a request early when the probe reports no network, and otherwise passes it on unchanged.
 */
#include "data/network/interceptors/connectivity_interceptor.h"

#include <QNetworkInformation>

namespace tervane::data {

ConnectivityInterceptor::ConnectivityInterceptor(ReachabilityProbe probe)
    : _probe(std::move(probe))
{
}

ConnectivityInterceptor::ReachabilityProbe ConnectivityInterceptor::reachabilityOf(
    const QNetworkInformation *information)
{
    // The raw pointer is captured, so the information object must outlive the probe.
    return [information]() -> std::optional<bool> {
        if (!information)
            return std::nullopt;
        switch (information->reachability()) {
        case QNetworkInformation::Reachability::Unknown:
            return std::nullopt;
        case QNetworkInformation::Reachability::Disconnected:
            return false;
        // Local or site-only reach counts as a link too, so only Disconnected blocks requests.
        default:
            return true;
        }
    };
}

QCoro::Task<RequestAction> ConnectivityInterceptor::onRequest(HttpRequest request)
{
    // An empty probe counts as "cannot say", and the request goes on.
    const std::optional<bool> reachable = _probe ? _probe() : std::nullopt;
    if (reachable.has_value() && !*reachable) {
        // The inner noInternet error is what innerRemoteException() finds later; the type alone
        // would say only "unknown".
        HttpError error(HttpErrorType::unknown, request, QStringLiteral("No network connection"), {},
                        std::make_exception_ptr(shared::RemoteException(shared::RemoteExceptionKind::noInternet)));
        co_return Reject{std::move(error)};
    }
    co_return Next<HttpRequest>{std::move(request)};
}

} // namespace tervane::data
