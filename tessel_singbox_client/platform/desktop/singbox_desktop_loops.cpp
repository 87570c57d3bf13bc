// The four stream loops of SingboxDesktop: status (service state and faults), traffic, outbound
// groups and core log. Each pass opens one server stream, hands on its messages until the stream
// ends or fails, and pauses three seconds before the next pass, for as long as the instance lives.
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"

#include "shared/async/spawn.h"
#include "tessel_singbox_client/platform/desktop/daemon_channel.h"
#include "tessel_singbox_client/platform/desktop/daemon_messages.h"
#include "tessel_singbox_client/platform/desktop/grpc_call.h"
#include "tessel_singbox_client/platform/desktop/loop_control.h"

#include <google/protobuf/empty.pb.h>

namespace tessel::singbox {

using google::protobuf::Empty;

namespace {

// What one loop does with its stream: `open` starts the call (nothing when the instance is not
// initialised), `onMessage` handles each message, `onEnd` learns whether the pass failed (also
// when no call could be opened) or the stream simply ended.
template<typename Response>
struct LoopSteps {
    std::function<std::unique_ptr<ServerStream<Response>>(SingboxDesktop &)> open;
    std::function<void(SingboxDesktop &, const Response &)> onMessage;
    std::function<void(SingboxDesktop &, bool failed)> onEnd;
};

// The loop holds the instance only weakly and never across a wait: when the instance ends, its
// loop control cancels the stream or wakes the pause, and the loop returns at its next step.
template<typename Response>
QCoro::Task<> runStreamLoop(
    std::weak_ptr<SingboxDesktop> weak, std::shared_ptr<LoopControl> control, LoopSteps<Response> steps)
{
    while (true) {
        std::unique_ptr<ServerStream<Response>> stream;
        {
            const auto self = weak.lock();
            if (!self || control->isStopped())
                co_return;
            stream = steps.open(*self);
        }
        bool failed = true;
        if (stream) {
            const auto tracked = LoopControl::track(control, stream->canceller());
            while (const std::optional<Response> message = co_await stream->next()) {
                const auto self = weak.lock();
                if (!self || control->isStopped())
                    co_return;
                steps.onMessage(*self, *message);
            }
            failed = !stream->status().ok();
        }
        {
            const auto self = weak.lock();
            if (!self || control->isStopped())
                co_return;
            steps.onEnd(*self, failed);
        }
        if (!co_await control->pause(timing::streamReopenDelay))
            co_return;
    }
}

} // namespace

template<typename Response, typename Request, typename Prepare>
std::unique_ptr<ServerStream<Response>> SingboxDesktop::openLoopStream(Request request, Prepare prepare)
{
    if (!_channel)
        return nullptr;
    const DaemonStubs &daemon = _channel->stubs();
    return ServerStream<Response>::open(_environment.clock, std::nullopt, daemon.channel, std::move(request),
        [stub = daemon.started, prepare](
            auto *context, const auto &message, auto *queue) { return prepare(*stub, context, message, queue); });
}

void SingboxDesktop::startStatusLoop()
{
    if (std::exchange(_statusLoopStarted, true))
        return;
    LoopSteps<daemon_rpc::ServiceStatus> steps{
        .open =
            [](SingboxDesktop &self) {
                return self.openLoopStream<daemon_rpc::ServiceStatus>(
                    Empty{}, [](auto &stub, auto *context, const auto &request, auto *queue) {
                        return stub.PrepareAsyncSubscribeServiceStatus(context, request, queue);
                    });
            },
        .onMessage =
            [](SingboxDesktop &self, const daemon_rpc::ServiceStatus &status) {
                // The fault goes first: told of the stop first, a listener would take a crashed
                // session for one stopped on purpose and say nothing.
                if (status.status() == daemon_rpc::ServiceStatus::FATAL && !status.errormessage().empty())
                    self._faults.add(QString::fromStdString(status.errormessage()));
                const ServiceState state = serviceStateOf(status.status());
                if (self._lastLoopState != state) {
                    self._lastLoopState = state;
                    self._serviceStates.add(state);
                }
            },
        .onEnd =
            [](SingboxDesktop &self, bool failed) {
                // A daemon that cannot be reached has no running service; a stream that simply
                // ended says nothing about the state.
                if (failed && self._lastLoopState != ServiceState::stopped) {
                    self._lastLoopState = ServiceState::stopped;
                    self._serviceStates.add(ServiceState::stopped);
                }
            },
    };
    tervane::shared::spawn(runStreamLoop(weak_from_this(), _loops, std::move(steps)));
}

void SingboxDesktop::startTrafficLoop()
{
    if (std::exchange(_trafficLoopStarted, true))
        return;
    LoopSteps<daemon_rpc::Status> steps{
        .open =
            [](SingboxDesktop &self) {
                // The interval is left unset: the daemon's own interval applies.
                return self.openLoopStream<daemon_rpc::Status>(daemon_rpc::SubscribeStatusRequest{},
                    [](auto &stub, auto *context, const auto &request, auto *queue) {
                        return stub.PrepareAsyncSubscribeStatus(context, request, queue);
                    });
            },
        .onMessage =
            [](SingboxDesktop &self, const daemon_rpc::Status &status) {
                self._lastTraffic = trafficStatsOf(status);
                self._traffic.add(self._lastTraffic);
            },
        .onEnd = [](SingboxDesktop &self, bool /*failed*/) { self._lastTraffic = TrafficStats{}; },
    };
    tervane::shared::spawn(runStreamLoop(weak_from_this(), _loops, std::move(steps)));
}

void SingboxDesktop::startGroupLoop()
{
    if (std::exchange(_groupLoopStarted, true))
        return;
    LoopSteps<daemon_rpc::Groups> steps{
        .open =
            [](SingboxDesktop &self) {
                return self.openLoopStream<daemon_rpc::Groups>(
                    Empty{}, [](auto &stub, auto *context, const auto &request, auto *queue) {
                        return stub.PrepareAsyncSubscribeGroups(context, request, queue);
                    });
            },
        .onMessage
        = [](SingboxDesktop &self, const daemon_rpc::Groups &groups) { self._groups.add(outboundGroupsOf(groups)); },
        .onEnd = [](SingboxDesktop &, bool) {},
    };
    tervane::shared::spawn(runStreamLoop(weak_from_this(), _loops, std::move(steps)));
}

void SingboxDesktop::startLogLoop()
{
    if (std::exchange(_logLoopStarted, true))
        return;
    LoopSteps<daemon_rpc::Log> steps{
        .open =
            [](SingboxDesktop &self) {
                return self.openLoopStream<daemon_rpc::Log>(
                    Empty{}, [](auto &stub, auto *context, const auto &request, auto *queue) {
                        return stub.PrepareAsyncSubscribeLog(context, request, queue);
                    });
            },
        .onMessage =
            [](SingboxDesktop &self, const daemon_rpc::Log &log) {
                // The reset flag tells listeners to drop the lines they hold.
                if (log.reset())
                    self._coreLog.add({});
                if (log.messages_size() > 0)
                    self._coreLog.add(logEntriesOf(log));
            },
        .onEnd = [](SingboxDesktop &, bool) {},
    };
    tervane::shared::spawn(runStreamLoop(weak_from_this(), _loops, std::move(steps)));
}

} // namespace tessel::singbox
