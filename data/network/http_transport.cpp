#include "data/network/http_transport.h"

#include "data/network/request_gate.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <vector>

namespace tervane::data {

QString originOf(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
           + QString::number(
               url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
}

HttpTransport::HttpTransport()
    : _manager(std::make_unique<QNetworkAccessManager>())
{
}

HttpTransport::~HttpTransport()
{
    // The last client often dies while its last reply is still emitting `finished` (the request's
    // coroutine ends inside that signal); the replies are the manager's children, so the manager
    // must outlive this call stack.
    _manager.release()->deleteLater();
}

RequestGate &HttpTransport::gateOf(const QUrl &url)
{
    auto &gate = _gates[originOf(url)];
    if (!gate)
        gate = std::make_unique<RequestGate>(maxRequestsPerOrigin);
    return *gate;
}

int HttpTransport::waitingOf(const void *owner) const
{
    int waiting = 0;
    for (const auto &[origin, gate] : _gates)
        waiting += gate->waitingOf(owner);
    return waiting;
}

void HttpTransport::withdrawAllOf(const void *owner)
{
    // The resumed requests may make new gates; walk a copy.
    std::vector<RequestGate *> gates;
    for (const auto &[origin, gate] : _gates)
        gates.push_back(gate.get());
    for (auto *gate : gates)
        gate->withdrawAllOf(owner);
}

} // namespace tervane::data
