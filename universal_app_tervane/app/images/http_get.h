#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace tervane::app {

// The answer to a plain GET; status 0 when no HTTP answer came (network error, timeout).
struct HttpGetResult {
    int status = 0;
    QByteArray body;
};

// A plain GET without credentials or extra headers. Injected so tests script the answers.
using HttpGet = std::function<QCoro::Task<HttpGetResult>(QUrl)>;

// A GET through the given manager, which must outlive every call. Redirects are followed unless
// they lead from https to http; a transfer that stalls for 30 s ends as a failure.
[[nodiscard]] HttpGet networkHttpGet(QNetworkAccessManager *manager);

} // namespace tervane::app
