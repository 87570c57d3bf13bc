/*
 * Logs requests, answers and errors in the develop flavour, passing each on unchanged but for one
 * entry in the request's extra data. onRequest stores the decision there, and onResponse and
 * onError read it back from the request they carry. URLs, headers and bodies go through the
 * masking functions before they are logged.
 */
#include "data/network/interceptors/flavor_aware_request_logger.h"

#include "data/network/log_masking.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/logging/log.h"

#include <QStringList>

#include <utility>

namespace tervane::data {

namespace {
bool loggingOn(const HttpRequest &request)
{
    // A request that never passed onRequest has no entry; the empty QVariant reads as false and
    // nothing is logged.
    return request.extra.value(QLatin1String(FlavorAwareRequestLogger::decisionKey)).toBool();
}

QString requestLine(const HttpRequest &request)
{
    return QString::fromLatin1(request.method) + QLatin1Char(' ') + maskedUrlText(request.uri());
}
} // namespace

FlavorAwareRequestLogger::FlavorAwareRequestLogger(std::shared_ptr<const shared::RuntimeFlavor> flavor)
    : _flavor(std::move(flavor))
{
}

QCoro::Task<RequestAction> FlavorAwareRequestLogger::onRequest(HttpRequest request)
{
    const bool on = _flavor->flavor() == shared::Flavor::develop;
    // Stored even when false, so a request sent again with copied extra data does not keep an old
    // decision.
    request.extra.insert(QLatin1String(decisionKey), on);
    if (on) {
        QStringList lines;
        lines << requestLine(request) << QStringLiteral("headers: ") + maskedHeadersText(request.headers);
        if (request.body)
            lines << QStringLiteral("body: ") + maskedBodyText(*request.body);
        // Joined into one log call, so the parts of a request stay together.
        shared::Log::d(lines.join(QLatin1Char('\n')), QStringLiteral("http-request"));
    }
    co_return Next<HttpRequest>{std::move(request)};
}

QCoro::Task<ResponseAction> FlavorAwareRequestLogger::onResponse(HttpResponse response)
{
    if (loggingOn(response.request)) {
        QStringList lines;
        // The request line is repeated beside the status, so an answer can be matched to its
        // request.
        lines << QString::number(response.statusCode) + QLatin1Char(' ') + requestLine(response.request)
              << QStringLiteral("headers: ") + maskedHeadersText(response.headers)
              << QStringLiteral("body: ") + maskedBodyText(response.body);
        shared::Log::d(lines.join(QLatin1Char('\n')), QStringLiteral("http-response"));
    }
    co_return Next<HttpResponse>{std::move(response)};
}

QCoro::Task<ErrorAction> FlavorAwareRequestLogger::onError(HttpError error)
{
    if (loggingOn(error.request())) {
        QStringList lines;
        // The error's own text already leaves out query, headers and body, so only the body is
        // added, masked, when there is an answer.
        lines << error.toString();
        if (error.response())
            lines << QStringLiteral("body: ") + maskedBodyText(error.response()->body);
        shared::Log::w(lines.join(QLatin1Char('\n')), QStringLiteral("http-error"));
    }
    co_return Next<HttpError>{std::move(error)};
}

} // namespace tervane::data
