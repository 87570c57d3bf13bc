#pragma once

#include "shared/async/clock.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <cstddef>
#include <expected>
#include <limits>
#include <memory>

namespace tervane::data {

class ProbeSocket;

// Why one step of a measurement failed. The message is for the log; it never carries credentials.
struct ProbeError {
    enum class Kind { timeout, closed, network, tls, protocol, aborted };
    Kind kind;
    QString message;
};

template<typename T>
using ProbeResult = std::expected<T, ProbeError>;

// libstdc++ 12 lets std::expected's "compare with any value" operator win QCoro's internal
// "handle != nullptr" check on a task whose value type can be made from nullptr (QByteArray,
// bool, unique_ptr), and then cannot compile it. This exact match, found through ProbeError,
// is chosen instead and means what the standard comparison means.
template<typename Promise>
[[nodiscard]] constexpr bool operator==(std::coroutine_handle<Promise> handle, std::nullptr_t) noexcept
{
    return handle.address() == nullptr;
}

[[nodiscard]] inline std::unexpected<ProbeError> probeFailure(ProbeError::Kind kind, QString message)
{
    return std::unexpected<ProbeError>(ProbeError{kind, std::move(message)});
}

// What every socket of one measurement shares: the injected clock, and a switch that aborts all
// of them at once (a measurement past its cap is stopped, not left running).
class ProbeContext {
public:
    explicit ProbeContext(std::shared_ptr<shared::Clock> clock);
    ProbeContext(const ProbeContext &) = delete;
    ProbeContext &operator=(const ProbeContext &) = delete;

    [[nodiscard]] shared::Clock &clock() const { return *_clock; }
    // Monotonic milliseconds: only differences mean anything.
    [[nodiscard]] qint64 nowMs() const;
    // Cuts every open connection of the measurement; every wait from now on fails at once.
    void abort();
    [[nodiscard]] bool isAborted() const { return _aborted; }

private:
    friend class ProbeSocket;
    void attach(ProbeSocket *socket);
    void detach(ProbeSocket *socket);

    std::shared_ptr<shared::Clock> _clock;
    QList<ProbeSocket *> _sockets;
    bool _aborted = false;
};

// A moment on the injected clock's monotonic time after which a wait gives up.
class Deadline {
public:
    [[nodiscard]] static Deadline never() { return Deadline(std::numeric_limits<qint64>::max()); }
    [[nodiscard]] static Deadline after(const ProbeContext &context, std::chrono::milliseconds limit)
    {
        return Deadline(context.nowMs() + limit.count());
    }
    [[nodiscard]] Deadline earliest(Deadline other) const { return Deadline(std::min(_atMs, other._atMs)); }
    [[nodiscard]] bool isNever() const { return _atMs == std::numeric_limits<qint64>::max(); }
    [[nodiscard]] qint64 atMs() const { return _atMs; }

private:
    explicit Deadline(qint64 atMs) : _atMs(atMs) {}
    qint64 _atMs;
};

// Elapsed monotonic time on the injected clock.
class Stopwatch {
public:
    explicit Stopwatch(const ProbeContext &context) : _context(&context), _startMs(context.nowMs()) {}
    [[nodiscard]] qint64 elapsedMs() const { return _context->nowMs() - _startMs; }
    void reset() { _startMs = _context->nowMs(); }

private:
    const ProbeContext *_context;
    qint64 _startMs;
};

} // namespace tervane::data
