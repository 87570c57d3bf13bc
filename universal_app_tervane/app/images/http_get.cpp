#include "app/images/http_get.h"

#include "data/network/reply_finished.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>


namespace tervane::app {

namespace {

constexpr int transferTimeoutMs = 30'000;

} // namespace

HttpGet networkHttpGet(QNetworkAccessManager *manager)
{
    QPointer<QNetworkAccessManager> guarded(manager);
    return [guarded](QUrl url) -> QCoro::Task<HttpGetResult> {
        if (!guarded)
            co_return HttpGetResult{};
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        request.setTransferTimeout(transferTimeoutMs);
        // The manager owns its replies; the reply is released here once read.
        QPointer<QNetworkReply> reply = guarded->get(request);
        co_await data::ReplyFinished(reply.data());
        if (!reply)
            co_return HttpGetResult{};
        reply->deleteLater();
        // An answer with an HTTP status counts even when Qt calls it an error (404, 500, ...).
        HttpGetResult result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (result.status != 0)
            result.body = reply->readAll();
        co_return result;
    };
}

} // namespace tervane::app
