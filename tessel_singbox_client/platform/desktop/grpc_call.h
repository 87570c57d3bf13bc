#pragma once

#include "shared/async/clock.h"
#include "shared/async/pending_work.h"
#include "tessel_singbox_client/platform/async/event_loop_post.h"
#include "tessel_singbox_client/platform/async/settable.h"
#include "tessel_singbox_client/platform/desktop/grpc_completion_queue.h"
#include "tessel_singbox_client/platform/singbox_errors.h"

#include <QCoro/QCoroTask>

#include <grpcpp/client_context.h>
#include <grpcpp/support/async_stream.h>
#include <grpcpp/support/async_unary_call.h>
#include <grpcpp/support/status.h>

#include <chrono>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Runs gRPC calls off the Qt event loop and brings every result back onto it. Calls use gRPC's
// asynchronous API on the client's own completion queue: its thread receives each completion,
// starts the call's next operation where there is one, and posts results, messages and the final
// status to the main thread, where the awaiting coroutine resumes. Nothing here blocks the event
// loop. Deadlines run on the injected clock and end a call by cancelling it, so they follow
// simulated time in tests exactly as they follow real time in the program.
//
// Ownership: a call's state (context, reader, timer, channel) is held by the call itself until its
// last completion and is released on the main thread only.
//
// Make a call's task a named variable and await it afterwards: GCC 12 destroys the captures of a
// lambda written inside a co_await expression twice.

namespace tessel::singbox {

using CallLimit = std::optional<std::chrono::milliseconds>;

// The error that a failed call raises on the event loop.
[[nodiscard]] GrpcError grpcErrorOf(const grpc::Status &status);
[[nodiscard]] grpc::Status deadlineExceededStatus();

namespace detail {

// What every call keeps until it has completed: its context, a deadline on the injected clock, and
// what must outlive the call (its channel).
struct CallBase {
    grpc::ClientContext context;
    std::unique_ptr<tervane::shared::TimerHandle> deadlineTimer;
    bool deadlinePassed = false;
    std::shared_ptr<const void> keepAlive;

    template<typename Self>
    static void armDeadline(const std::shared_ptr<Self> &self, tervane::shared::Clock &clock, CallLimit limit)
    {
        if (!limit)
            return;
        self->deadlineTimer = clock.startTimer(*limit, [weak = std::weak_ptr<Self>(self)] {
            if (const auto call = weak.lock()) {
                call->deadlinePassed = true;
                call->context.TryCancel();
            }
        });
    }

    // A cancelled call whose deadline passed reports the deadline, as gRPC's own deadline would.
    [[nodiscard]] grpc::Status effective(const grpc::Status &status) const
    {
        return (deadlinePassed && !status.ok()) ? deadlineExceededStatus() : status;
    }
};

template<typename Request, typename Response>
struct UnaryCall final : CallBase, CompletionTag {
    Request request;
    Response response;
    grpc::Status status;
    std::unique_ptr<grpc::ClientAsyncResponseReader<Response>> reader;
    std::shared_ptr<Settable<grpc::Status>> done = Settable<grpc::Status>::create();
    // The call holds itself until its completion, which hands this reference to the event loop.
    std::shared_ptr<UnaryCall> self;

    void complete(bool /*ok*/) override
    {
        postToEventLoop([call = std::move(self)] { call->done->set(call->status); });
    }
};

} // namespace detail

// Starts one unary call. `prepare` receives the context, the request and the completion queue and
// returns the stub's prepared call, e.g.
//   [stub](auto *context, const auto &request, auto *queue) {
//       return stub->PrepareAsyncStopService(context, request, queue); }
// The awaited result is the response, or a GrpcError on the event loop.
template<typename Response, typename Request, typename Prepare>
QCoro::Task<Response> unaryCall(std::shared_ptr<tervane::shared::Clock> clock, CallLimit limit,
    std::shared_ptr<const void> keepAlive, Request request, Prepare prepare)
{
    prepareEventLoopPost();
    const tervane::shared::PendingWork::Scope pending;
    auto call = std::make_shared<detail::UnaryCall<Request, Response>>();
    call->request = std::move(request);
    call->keepAlive = std::move(keepAlive);
    detail::CallBase::armDeadline(call, *clock, limit);
    call->reader = prepare(&call->context, call->request, clientCompletionQueue());
    call->reader->StartCall();
    call->self = call;
    call->reader->Finish(&call->response, &call->status, static_cast<CompletionTag *>(call.get()));
    auto completion = call->done;
    const grpc::Status status = call->effective(co_await completion->wait());
    call->deadlineTimer.reset();
    if (!status.ok())
        throw grpcErrorOf(status);
    co_return std::move(call->response);
}

// One server-streaming call seen from the event loop: messages arrive in order through next(),
// which gives nothing once the stream has ended; status() then tells how it ended. Destroying
// the object cancels a call that is still running.
template<typename Response>
class ServerStream {
    struct State;

public:
    // `prepare` receives the context, the request and the completion queue and returns the stub's
    // prepared call, e.g. [stub](auto *context, const auto &request, auto *queue) {
    //                         return stub->PrepareAsyncSubscribeLog(context, request, queue); }
    template<typename Request, typename Prepare>
    static std::unique_ptr<ServerStream> open(std::shared_ptr<tervane::shared::Clock> clock, CallLimit limit,
        std::shared_ptr<const void> keepAlive, Request request, Prepare prepare)
    {
        prepareEventLoopPost();
        auto state = std::make_shared<State>();
        state->keepAlive = std::move(keepAlive);
        detail::CallBase::armDeadline(state, *clock, limit);
        state->reader = prepare(&state->context, request, clientCompletionQueue());
        state->self = state;
        state->reader->StartCall(static_cast<CompletionTag *>(&state->started));
        return std::unique_ptr<ServerStream>(new ServerStream(std::move(state)));
    }

    ~ServerStream() { cancel(); }
    ServerStream(const ServerStream &) = delete;
    ServerStream &operator=(const ServerStream &) = delete;

    class NextAwaiter {
    public:
        explicit NextAwaiter(std::shared_ptr<State> state)
            : _state(std::move(state))
        {
        }
        [[nodiscard]] bool await_ready() const noexcept { return !_state->messages.empty() || _state->end.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) { _state->waiter = waiter; }
        std::optional<Response> await_resume()
        {
            if (_state->messages.empty())
                return std::nullopt;
            Response message = std::move(_state->messages.front());
            _state->messages.pop_front();
            return message;
        }

    private:
        std::shared_ptr<State> _state;
    };

    // One waiter at a time.
    [[nodiscard]] NextAwaiter next() { return NextAwaiter(_state); }

    [[nodiscard]] bool hasEnded() const { return _state->end.has_value(); }
    // How the call ended; OK while it runs.
    [[nodiscard]] grpc::Status status() const
    {
        return _state->end ? _state->effective(*_state->end) : grpc::Status::OK;
    }

    void cancel()
    {
        if (!_state->end)
            _state->context.TryCancel();
    }

    // Cancels the call later, if it still runs then; safe to call after the stream is gone.
    [[nodiscard]] std::function<void()> canceller() const
    {
        return [weak = std::weak_ptr<State>(_state)] {
            if (const auto state = weak.lock(); state && !state->end)
                state->context.TryCancel();
        };
    }

private:
    // The call's operations, one at a time, on the completion thread: start, then reads until one
    // fails, then the final status.
    struct State final : detail::CallBase {
        enum class Step {
            started,
            read,
            finished,
        };
        struct Tag final : CompletionTag {
            Tag(State *owner, Step step)
                : owner(owner)
                , step(step)
            {
            }
            void complete(bool ok) override { owner->advance(step, ok); }
            State *owner;
            Step step;
        };

        std::unique_ptr<grpc::ClientAsyncReader<Response>> reader;
        Response buffer;
        grpc::Status finalStatus;
        Tag started{this, Step::started};
        Tag read{this, Step::read};
        Tag finished{this, Step::finished};
        // The call holds itself until its final status, which hands this reference to the event loop.
        std::shared_ptr<State> self;

        // Event-loop side.
        std::deque<Response> messages;
        std::optional<grpc::Status> end;
        std::coroutine_handle<> waiter;

        void advance(Step step, bool ok)
        {
            switch (step) {
            case Step::started:
            case Step::read:
                if (step == Step::read && ok) {
                    postToEventLoop([state = self, message = buffer] {
                        state->messages.push_back(message);
                        state->wake();
                    });
                    buffer.Clear();
                }
                if (ok)
                    reader->Read(&buffer, static_cast<CompletionTag *>(&read));
                else
                    reader->Finish(&finalStatus, static_cast<CompletionTag *>(&finished));
                break;
            case Step::finished:
                postToEventLoop([state = std::move(self)] {
                    state->end = state->finalStatus;
                    state->deadlineTimer.reset();
                    state->wake();
                });
                break;
            }
        }

        void wake()
        {
            if (auto handle = std::exchange(waiter, {}))
                handle.resume();
        }
    };

    explicit ServerStream(std::shared_ptr<State> state)
        : _state(std::move(state))
    {
    }

    std::shared_ptr<State> _state;
};

} // namespace tessel::singbox
