#pragma once

#include <QNetworkReply>
#include <QPointer>

#include <coroutine>

namespace tervane::data {

// Awaits the end of a reply and resumes the waiting coroutine once, e.g.
//     co_await ReplyFinished(reply);
// Qt emits `finished` a second time for a reply aborted while its error answer was still queued
// from the network thread; a waiter left connected (as QCoro's own is) would then resume a
// coroutine that has already moved on or ended.
class ReplyFinished {
public:
    explicit ReplyFinished(QNetworkReply *reply) : _reply(reply) {}
    ~ReplyFinished() { QObject::disconnect(_connection); }
    ReplyFinished(ReplyFinished &&) noexcept = default;
    ReplyFinished &operator=(ReplyFinished &&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return !_reply || _reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        _connection = QObject::connect(
            _reply, &QNetworkReply::finished, _reply, [waiter] { waiter.resume(); }, Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}

private:
    QPointer<QNetworkReply> _reply;
    QMetaObject::Connection _connection;
};

} // namespace tervane::data
