#pragma once

#include "shared/async/pending_work.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/fake_api/fake_fault.h"
#include "testing/fake_api/fake_request.h"
#include "testing/fake_api/fake_response.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QHttpServerRequest;
class QTcpSocket;

namespace tervane::shared {
class Clock;
class TimerHandle;
} // namespace tervane::shared

namespace tervane::testing {

// A stand-in for the service's web API on 127.0.0.1, over HTTPS with the test certificate. It
// answers from a route table (areas register their routes: see routes/), records every request
// in a journal and plays injected faults. Delays run on the given clock, so tests drive them
// with a FakeClock: a held or delayed request waits for time, not for the outside, until it is
// answered or its client gives up (shared::PendingWork).
class FakeWebApi : public QObject {
    Q_OBJECT
public:
    enum class Access { open, bearer };
    using Handler = std::function<FakeResponse(const FakeRequest &)>;

    static constexpr auto apiPath = "/api/web/v1/1";

    explicit FakeWebApi(std::shared_ptr<FakeApiState> state = std::make_shared<FakeApiState>(),
                        std::shared_ptr<shared::Clock> clock = {}, QObject *parent = nullptr);
    ~FakeWebApi() override;

    // Listens on 127.0.0.1 (any free port when 0); false when the port cannot be bound.
    bool start(quint16 port = 0, bool tls = true);
    // Closes the port and every connection: later requests are refused.
    void stop();
    [[nodiscard]] quint16 port() const { return _port; }
    [[nodiscard]] QString origin() const;
    // The origin followed by the API path: what the client takes as a base URL.
    [[nodiscard]] QString baseUrl() const;

    // Adds a route, replacing one with the same method and pattern. Patterns are relative to
    // the API path; "<name>" segments match one segment each. Bearer routes answer 401 unless
    // the request carries an access token the state accepts.
    void route(const QString &method, const QString &pattern, Handler handler, Access access = Access::open);

    void addFault(FakeFault fault);
    void clearFaults();
    // Answers every held request as its route would now.
    void releaseHeld();
    [[nodiscard]] qsizetype heldCount() const { return _held.size(); }

    [[nodiscard]] const QList<FakeRequest> &journal() const { return _journal; }
    [[nodiscard]] QList<FakeRequest> requestsTo(const QString &path) const;
    void clearJournal() { _journal.clear(); }
    // Runs the event loop until the journal holds this many requests (false if the server went
    // quiet for a long while, which only a broken test sees).
    bool waitForRequests(qsizetype count);

    [[nodiscard]] FakeApiState &state() { return *_state; }
    [[nodiscard]] const std::shared_ptr<FakeApiState> &sharedState() const { return _state; }

    // The answer the route table gives, without faults: for handlers that build on others.
    [[nodiscard]] FakeResponse dispatch(FakeRequest &request);

Q_SIGNALS:
    void requestReceived();

private:
    class Server;
    struct Route {
        QString method;
        QString pattern;
        Handler handler;
        Access access;
    };
    // Shared by whatever ends the wait: the answer, or the client's connection closing.
    using TimeWait = std::shared_ptr<shared::PendingWork::TimeWait>;
    struct Held {
        QPointer<QTcpSocket> socket;
        FakeRequest request;
        std::optional<FakeResponse> response;
        TimeWait wait;
    };

    void handle(const QHttpServerRequest &raw, QTcpSocket *socket);
    std::optional<FakeFault> takeFault(const FakeRequest &request);
    FakeResponse answer(FakeRequest request, const std::optional<FakeResponse> &override);
    static void write(QTcpSocket *socket, const FakeResponse &response);
    // A wait for time for a request answered later on this socket; it ends early if the
    // connection closes first (the client gave up).
    TimeWait waitForTime(QTcpSocket *socket);

    std::shared_ptr<FakeApiState> _state;
    std::shared_ptr<shared::Clock> _clock;
    Server *_server = nullptr;
    quint16 _port = 0;
    bool _tls = true;
    QList<Route> _routes;
    QList<FakeFault> _faults;
    QList<FakeRequest> _journal;
    QList<Held> _held;
    std::vector<std::unique_ptr<shared::TimerHandle>> _delays;
    // Every wait for time handed out since the start, released at the stop.
    QList<TimeWait> _waits;
};

// The "<name>" values when the path matches the pattern, else nothing.
[[nodiscard]] std::optional<QMap<QString, QString>> matchRoute(const QString &pattern, const QString &path);

} // namespace tervane::testing
