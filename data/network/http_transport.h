#pragma once

#include <QString>

#include <memory>
#include <unordered_map>

class QNetworkAccessManager;
class QUrl;

namespace tervane::data {

class RequestGate;

// "scheme://host:port", the port filled in from the scheme where the URL leaves it out.
[[nodiscard]] QString originOf(const QUrl &url);

// What the HTTP clients of one builder share: one network manager (its connections and the
// thread it runs them on) and, per origin, the gate that keeps the manager's queue short. Each
// manager runs a thread of its own and keeps its own connections, so a manager per client cost a
// thread, its allocator heap and a handshake per client for every host.
class HttpTransport {
public:
    // Requests to one origin on their way at once, as many as the manager opens connections to
    // a host; the rest wait their turn at the gate.
    static constexpr int maxRequestsPerOrigin = 6;

    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport &) = delete;
    HttpTransport &operator=(const HttpTransport &) = delete;

    [[nodiscard]] QNetworkAccessManager &manager() { return *_manager; }
    [[nodiscard]] RequestGate &gateOf(const QUrl &url);

    // Requests of `owner` waiting for their turn at any origin.
    [[nodiscard]] int waitingOf(const void *owner) const;
    // Resumes every request of `owner` that waits at any origin, without a place.
    void withdrawAllOf(const void *owner);

private:
    std::unique_ptr<QNetworkAccessManager> _manager;
    std::unordered_map<QString, std::unique_ptr<RequestGate>> _gates;
};

} // namespace tervane::data
