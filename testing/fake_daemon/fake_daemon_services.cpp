/*
 * Serves the gRPC side of the test daemon from one in-process Session, with fault knobs deciding
 * how each call behaves. A call reads the knobs and journals itself before it does anything else;
 * starts, stops and selections then change the Session under its mutex, and delayed steps finish
 * the change on detached threads. Changes reach clients through version counters and a condition
 * variable, which the status, group and log streams wait on. The service process offers the
 * session services, while the worker process offers the configuration check alone. requestShutdown
 * must run before the server's Shutdown, so that waiting calls return by themselves.
 */
#include "testing/fake_daemon/fake_daemon_services.h"

#include "testing/fake_daemon/fake_daemon_state.h"

#include "tessel_singbox_client/proto/daemon.grpc.pb.h"
#include "tessel_singbox_client/proto/singbox_desktop.grpc.pb.h"

#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server_builder.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace fake_daemon {

using google::protobuf::Empty;
using grpc::ServerContext;
using grpc::Status;
using grpc::StatusCode;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// Set once and never cleared. It is atomic because hang, afterHold and the traffic stream read it
// without holding the session's mutex.
std::atomic<bool> g_shuttingDown{false};

// The VPN session of the service process. It routes nothing: it only plays the states, groups,
// traffic readings and log lines a real session would report.
class Session {
public:
    // Guards all the fields below. gRPC handlers and the threads made by later() reach them at the
    // same time.
    std::mutex mutex;
    // Notified after each change that a stream could report. Waiters also wake on a timeout, see
    // waitUntil.
    std::condition_variable changed;

    daemon_rpc::ServiceStatus::Type status = daemon_rpc::ServiceStatus::IDLE;
    std::string errorMessage;
    // Counts calls of setStatus, not distinct states: streams compare this number and never the
    // status itself.
    std::uint64_t statusVersion = 0;

    daemon_rpc::Groups groups;
    std::uint64_t groupsVersion = 0;

    // Only ever appended to, also across sessions, because each log stream remembers how many
    // lines it has sent and uses that as an index.
    std::vector<daemon_rpc::Log::Message> logLines;

    // Advanced by the ticks of SubscribeStatus and not by a clock, so it stands still while nobody
    // reads that stream. StartService sets it back to 0.
    long long downlinkTotal = 0;
    // Each start begins a new generation; delayed steps of an older one are dropped.
    std::uint64_t generation = 0;

    // The callers below hold the mutex.
    void setStatus(daemon_rpc::ServiceStatus::Type next, std::string message = {})
    {
        status = next;
        // The default empty message clears the error text of an earlier FATAL on the next ordinary
        // transition.
        errorMessage = std::move(message);
        ++statusVersion;
        changed.notify_all();
    }
    void publishGroups()
    {
        // Callers edit `groups` first and then call this under the same lock; without the new
        // version number the group streams would not send the edit.
        ++groupsVersion;
        changed.notify_all();
    }
    void log(daemon_rpc::LogLevel level, const std::string &text)
    {
        daemon_rpc::Log::Message line;
        line.set_level(level);
        line.set_message(text);
        logLines.push_back(line);
        changed.notify_all();
    }
    // STARTING and STOPPING count as running, so StartService is refused until a stop has
    // finished. FATAL does not count, so a failed session can be started again directly.
    [[nodiscard]] bool running() const
    {
        return status == daemon_rpc::ServiceStatus::STARTING || status == daemon_rpc::ServiceStatus::STARTED
            || status == daemon_rpc::ServiceStatus::STOPPING;
    }
};

Session &session()
{
    // Built on first use and shared by all services of the process. Detached threads may still use
    // it at the end, which is why serve() leaves through _exit instead of destroying statics.
    static Session instance;
    return instance;
}

// Runs `step` after `delay` on its own thread, unless a newer session has begun by then.
void later(std::chrono::milliseconds delay, std::uint64_t generation, std::function<void(Session &)> step)
{
    // The step runs with the mutex held, so it must not lock it again. Even with a delay of 0 it
    // cannot run before the caller that scheduled it has released the mutex.
    std::thread([delay, generation, step = std::move(step)] {
        std::this_thread::sleep_for(delay);
        Session &s = session();
        const std::lock_guard lock(s.mutex);
        // Example: a start takes generation 1 and schedules its STARTED step; a stop then raises
        // the generation to 2, so the start's step finds 2 instead of 1 and does nothing.
        if (s.generation == generation)
            step(s);
    }).detach();
}

// Waits (holding `lock` between checks) until `ready` holds, the call is cancelled or the
// process shuts down; true when ready.
template<typename Ready>
bool waitUntil(ServerContext *context, std::unique_lock<std::mutex> &lock, Ready ready)
{
    // Readiness is tested before cancellation, so news that is already there is still handed out
    // during a shutdown.
    while (!ready()) {
        if (context->IsCancelled() || g_shuttingDown)
            return false;
        // The wait gives up the lock so that others can change the session. The 50 ms limit is
        // needed because a cancelled call does not notify this condition variable, and because
        // requestShutdown notifies without the mutex and could slip in just before the wait.
        session().changed.wait_for(lock, 50ms);
    }
    return true;
}

// A call named in the "hang" knob waits here until the client gives up.
Status hang(ServerContext *context)
{
    // Works from no knobs at all: taking the method off the "hang" list later does not free a call
    // that is already here, unlike with afterHold.
    while (!context->IsCancelled() && !g_shuttingDown)
        std::this_thread::sleep_for(10ms);
    return {StatusCode::CANCELLED, "cancelled while hanging"};
}

// A call named in the "hold" knob waits here until the test takes it off the list (or the client
// gives up); the knobs it then answers by.
json afterHold(ServerContext *context, const std::string &method, json knobs, const std::string &outbound = {})
{
    // For SelectOutbound with outbound "a", either "SelectOutbound" or "SelectOutbound:a" on the
    // list holds the call. The lambda refers to the local `knobs`, so it sees each fresh reading
    // made in the loop.
    const auto held = [&] { return holds(knobs, method) || (!outbound.empty() && holds(knobs, method + ":" + outbound)); };
    bool failed = false;
    while (held() && !context->IsCancelled() && !g_shuttingDown) {
        // "failWhileHeld" turns the session FATAL while the call is still waiting, at most once
        // per held call. The generation stays the same, so steps already scheduled are not dropped
        // by this.
        if (const auto message = knob(knobs, "failWhileHeld", std::string()); !message.empty() && !failed) {
            Session &s = session();
            const std::lock_guard lock(s.mutex);
            s.setStatus(daemon_rpc::ServiceStatus::FATAL, message);
            journal({{"event", "failWhileHeld"}});
            failed = true;
        }
        std::this_thread::sleep_for(10ms);
        // Read again on each round, as this is how the test's release is noticed. The caller gets
        // this last reading, so knobs changed together with the release apply to the answer.
        knobs = fake_daemon::knobs();
    }
    // Also reached when the client gave up or the daemon shuts down; the callers do not tell these
    // cases apart and go on with the knobs returned.
    return knobs;
}

// Ends streams early when the "dropStreamsAfter" knob says so.
class StreamDrop {
public:
    explicit StreamDrop(const json &knobs)
        : _after(knob(knobs, "dropStreamsAfter", 0))
        , _withError(knob(knobs, "dropStreamsWithError", false))
    {
    }
    // After a message was written: the status to end with, if the stream ends now.
    std::optional<Status> afterWrite()
    {
        // With "dropStreamsAfter" at 3, the first two writes go on and the third ends the stream,
        // after its message was sent. Zero or a negative value never ends it.
        if (_after <= 0 || ++_written < _after)
            return std::nullopt;
        // OK looks to the client like a regular end of the stream, UNAVAILABLE like a lost
        // connection.
        return _withError ? Status(StatusCode::UNAVAILABLE, "stream dropped") : Status::OK;
    }

private:
    int _after;
    bool _withError;
    int _written = 0;
};

// Streams the session's news to one client: whenever hasNews says so, next makes the message
// under the session's lock, and it is written without the lock. Ends when the client goes away,
// the daemon shuts down or the drop knob ends the stream.
template<typename Message, typename HasNews, typename Next>
Status streamNews(ServerContext *context, grpc::ServerWriter<Message> *writer, StreamDrop drop, HasNews hasNews,
    Next next)
{
    Session &s = session();
    std::unique_lock lock(s.mutex);
    while (true) {
        // hasNews is asked here and again inside waitUntil, so it must not change anything;
        // marking news as sent is the job of `next`.
        if (hasNews(s)) {
            const Message message = next(s);
            // Write can block on a slow client, and holding the mutex meanwhile would stall the
            // other calls. The message is a copy, so the session may change during the write; such
            // changes are found on the next round.
            lock.unlock();
            // A failed write means the client is gone, so there is nobody left to receive an error
            // status.
            if (!writer->Write(message))
                return Status::OK;
            if (const auto end = drop.afterWrite())
                return *end;
            lock.lock();
        }
        if (!waitUntil(context, lock, [&] { return hasNews(s); }))
            return Status::OK;
    }
}

// Streams a part of the session that counts its changes in `version`: its current state first,
// then the state after each change.
template<typename Message, typename Make>
Status streamVersions(ServerContext *context, grpc::ServerWriter<Message> *writer, StreamDrop drop,
    std::uint64_t Session::*version, Make make)
{
    // Empty until the first message, so it differs from any version, even 0, and a new client gets
    // the current state at once.
    std::optional<std::uint64_t> sent;
    return streamNews(
        context, writer, std::move(drop), [&](const Session &s) { return sent != s.*version; },
        [&](const Session &s) {
            // Noted under the same lock as the state is read, so number and content belong
            // together. If the version goes from 4 to 6 during a write, the client gets one
            // message with the state of 6 and none for 5.
            sent = s.*version;
            return make(s);
        });
}

daemon_rpc::Groups groupsOfConfig(const std::string &config)
{
    daemon_rpc::Groups groups;
    json document;
    try {
        document = json::parse(config);
    } catch (const json::exception &) {
        // Text that is not JSON gives no groups; the session itself still starts, since the check
        // of a configuration belongs to CheckConfig.
        return groups;
    }
    if (!document.is_object() || !document.contains("outbounds") || !document["outbounds"].is_array())
        return groups;
    // Filled in a pass of its own, because a group may name members that stand after it in the
    // list.
    std::map<std::string, std::string> typeOfTag;
    for (const auto &outbound : document["outbounds"]) {
        if (outbound.is_object())
            typeOfTag[outbound.value("tag", std::string())] = outbound.value("type", std::string());
    }
    for (const auto &outbound : document["outbounds"]) {
        // An outbound is a group when it has an "outbounds" list of its own, whatever its type.
        if (!outbound.is_object() || !outbound.contains("outbounds") || !outbound["outbounds"].is_array())
            continue;
        auto *group = groups.add_group();
        group->set_tag(outbound.value("tag", std::string()));
        group->set_type(outbound.value("type", std::string()));
        group->set_selectable(group->type() == "selector");
        for (const auto &member : outbound["outbounds"]) {
            if (!member.is_string())
                continue;
            auto *item = group->add_items();
            item->set_tag(member.get<std::string>());
            // A member with no outbound of that tag stays in the group with an empty type.
            item->set_type(typeOfTag[item->tag()]);
        }
        const std::string fallback = group->items_size() > 0 ? group->items(0).tag() : std::string();
        // A selector with members "a" and "b" selects "b" if its "default" is "b", and "a" if it
        // has no default. A group without members or default selects the empty tag.
        group->set_selected(outbound.value("default", fallback));
    }
    return groups;
}

json startOptionsJson(const singbox_desktop::StartServiceRequest &request)
{
    const auto &options = request.options();
    // "present" is recorded apart from the values, since reading an unset message yields defaults
    // and would look the same as options sent with default values.
    return {
        {"present", request.has_options()},
        {"systemProxyEnabled", options.systemproxyenabled()},
        {"oomKillerEnabled", options.oomkillerenabled()},
        {"oomKillerDisabled", options.oomkillerdisabled()},
        {"oomMemoryLimit", options.oommemorylimit()},
        {"disableIpv6", options.disableipv6()},
        {"networkMode", static_cast<int>(options.networkmode())},
    };
}

// Publishes a group change now, later, or not at all, as the knobs say.
void publishGroupChange(Session &s, const json &knobs)
{
    // The change is already in the session's groups and only goes unannounced: open streams stay
    // quiet, but a client that subscribes afterwards sees it in its first message.
    if (knob(knobs, "noGroupUpdates", false))
        return;
    const int delay = knob(knobs, "groupUpdateDelayMs", 0);
    if (delay <= 0) {
        s.publishGroups();
        return;
    }
    // Tied to the current generation, so a start or stop in the meantime drops this announcement.
    // The caller must hold the mutex, as `generation` is read here.
    later(std::chrono::milliseconds(delay), s.generation, [](Session &current) { current.publishGroups(); });
}

// Watching and steering a session. gRPC may run these methods on several threads at once, so
// whatever outlives a call is in the Session or in an atomic.
class StartedServiceImpl final : public daemon_rpc::StartedService::Service {
public:
    Status SubscribeServiceStatus(
        ServerContext *context, const Empty *, grpc::ServerWriter<daemon_rpc::ServiceStatus> *writer) override
    {
        const json knobs = fake_daemon::knobs();
        // Written before any hang, hold or failure, here and in the other methods, so a test can
        // wait for the entry to know that the call has arrived.
        journal({{"event", "grpc"}, {"method", "SubscribeServiceStatus"}});
        if (hangs(knobs, "SubscribeServiceStatus"))
            return hang(context);
        // Counted from the first call that sees the knob, so a status stream opened before it
        // was set is not one of them.
        static std::atomic<int> failedQueries{0};
        static std::atomic<int> hungQueries{0};
        // Failures are used up before hangs: with 2 failures and 1 hang set, the first two calls
        // fail, the third hangs and the fourth streams. The counters last as long as the process.
        if (failedQueries < knob(knobs, "statusQueryFailures", 0)) {
            ++failedQueries;
            return {StatusCode::UNAVAILABLE, "status query failed"};
        }
        if (hungQueries < knob(knobs, "statusQueryHangs", 0)) {
            ++hungQueries;
            return hang(context);
        }
        return streamVersions(context, writer, StreamDrop(knobs), &Session::statusVersion, [](const Session &s) {
            daemon_rpc::ServiceStatus message;
            message.set_status(s.status);
            message.set_errormessage(s.errorMessage);
            return message;
        });
    }

    Status SubscribeLog(ServerContext *context, const Empty *, grpc::ServerWriter<daemon_rpc::Log> *writer) override
    {
        const json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "SubscribeLog"}});
        // A new listener first drops what it holds and gets the whole log so far.
        size_t sent = 0;
        // Makes the first message go out even when the log is empty. With three lines logged, it
        // carries those three and the reset mark; two later lines then follow alone, without the
        // mark.
        bool first = true;
        return streamNews(
            context, writer, StreamDrop(knobs),
            [&](const Session &s) { return first || sent < s.logLines.size(); },
            [&](const Session &s) {
                daemon_rpc::Log message;
                message.set_reset(first);
                for (size_t i = sent; i < s.logLines.size(); ++i)
                    *message.add_messages() = s.logLines[i];
                sent = s.logLines.size();
                first = false;
                return message;
            });
    }

    // Sends on a timer and not on news, so it has its own loop in place of streamNews and repeats
    // unchanged readings.
    Status SubscribeStatus(ServerContext *context, const daemon_rpc::SubscribeStatusRequest *request,
        grpc::ServerWriter<daemon_rpc::Status> *writer) override
    {
        const json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "SubscribeStatus"}, {"interval", request->interval()}});
        StreamDrop drop(knobs);
        // A positive interval in the request is taken as milliseconds; otherwise the knob decides,
        // with 100 as its default.
        const auto interval = std::chrono::milliseconds(
            request->interval() > 0 ? request->interval() : knob(knobs, "statusIntervalMs", 100));
        long long perTick = knob(knobs, "downlinkPerTick", 4096LL);
        const long long step = knob(knobs, "downlinkStepPerTick", 0LL);
        Session &s = session();
        while (!context->IsCancelled() && !g_shuttingDown) {
            daemon_rpc::Status message;
            {
                // Held only while the message is built, so neither the write nor the sleep keeps
                // others from the session.
                const std::lock_guard lock(s.mutex);
                const bool started = s.status == daemon_rpc::ServiceStatus::STARTED;
                if (started) {
                    // The step is added before the tick is counted: 4096 per tick with a step of
                    // 1000 gives 5096 on the first started tick and 6096 on the second. `perTick`
                    // belongs to this stream, the total to the session.
                    perTick += step;
                    s.downlinkTotal += perTick;
                }
                message.set_memory(32ULL << 20U);
                message.set_goroutines(12);
                message.set_trafficavailable(true);
                // Scales one tick to a second: 4096 per 100 ms becomes 40960. The lower bound of 1
                // avoids a division by zero when the knob sets the interval to 0.
                message.set_downlink(started ? perTick * 1000 / std::max<long long>(1, interval.count()) : 0);
                message.set_downlinktotal(s.downlinkTotal);
            }
            if (!writer->Write(message))
                return Status::OK;
            if (const auto end = drop.afterWrite())
                return *end;
            // Cancellation and shutdown are noticed only after this sleep, so a long interval
            // delays the end of the stream by as much.
            std::this_thread::sleep_for(interval);
        }
        return Status::OK;
    }

    Status SubscribeGroups(
        ServerContext *context, const Empty *, grpc::ServerWriter<daemon_rpc::Groups> *writer) override
    {
        const json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "SubscribeGroups"}});
        return streamVersions(context, writer, StreamDrop(knobs), &Session::groupsVersion,
            [](const Session &s) { return s.groups; });
    }

    Status SelectOutbound(ServerContext *context, const daemon_rpc::SelectOutboundRequest *request, Empty *) override
    {
        json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "SelectOutbound"}, {"groupTag", request->grouptag()},
            {"outboundTag", request->outboundtag()}});
        // Waits before the mutex is taken, so other calls go on while this one is held. Passing
        // the outbound lets a test hold the selection of one outbound and let others through.
        knobs = afterHold(context, "SelectOutbound", std::move(knobs), request->outboundtag());
        if (hangs(knobs, "SelectOutbound"))
            return hang(context);
        if (const auto error = knob(knobs, "selectError", std::string()); !error.empty())
            return {StatusCode::UNKNOWN, error};
        Session &s = session();
        const std::lock_guard lock(s.mutex);
        for (auto &group : *s.groups.mutable_group()) {
            if (group.tag() != request->grouptag())
                continue;
            for (const auto &item : group.items()) {
                if (item.tag() == request->outboundtag()) {
                    group.set_selected(request->outboundtag());
                    s.log(daemon_rpc::INFO, "outbound/" + group.tag() + ": selected " + item.tag());
                    publishGroupChange(s, knobs);
                    return Status::OK;
                }
            }
            // The first group with the requested tag decides; later groups are not searched.
            return {StatusCode::NOT_FOUND, "outbound not found: " + request->outboundtag()};
        }
        return {StatusCode::NOT_FOUND, "group not found: " + request->grouptag()};
    }

    Status URLTest(ServerContext *context, const daemon_rpc::URLTestRequest *request, Empty *) override
    {
        json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "URLTest"}, {"outboundTag", request->outboundtag()}});
        knobs = afterHold(context, "URLTest", std::move(knobs));
        if (hangs(knobs, "URLTest"))
            return hang(context);
        const json delays = knob(knobs, "urlTestDelays", json::object());
        Session &s = session();
        const std::lock_guard lock(s.mutex);
        bool matched = false;
        const auto now = static_cast<long long>(std::time(nullptr));
        for (auto &group : *s.groups.mutable_group()) {
            // The request's tag may name a group, which tests all its members, or a single
            // outbound, which is then updated in each group that lists it.
            const bool wholeGroup = group.tag() == request->outboundtag();
            int index = 0;
            for (auto &item : *group.mutable_items()) {
                ++index;
                if (!wholeGroup && item.tag() != request->outboundtag())
                    continue;
                matched = true;
                // The default grows with the position in the group: 110 for the first member, 120
                // for the second. Skipped members are counted too, so a member gets the same value
                // whether it is tested alone or with its group.
                const int delay = knob(delays, item.tag().c_str(), 100 + index * 10);
                // A negative delay: the outbound's test never answers.
                if (delay < 0)
                    continue;
                item.set_urltesttime(now);
                item.set_urltestdelay(delay);
            }
        }
        // A member whose test never answers still counts as matched: the call succeeds and the
        // member keeps its earlier time and delay.
        if (!matched)
            return {StatusCode::NOT_FOUND, "outbound not found: " + request->outboundtag()};
        publishGroupChange(s, knobs);
        return Status::OK;
    }

    Status CloseAllConnections(ServerContext *context, const Empty *, Empty *) override
    {
        const json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "CloseAllConnections"}});
        if (hangs(knobs, "CloseAllConnections"))
            return hang(context);
        if (const auto error = knob(knobs, "closeError", std::string()); !error.empty())
            return {StatusCode::UNKNOWN, error};
        return Status::OK;
    }
};

class ManagedServiceImpl final : public daemon_rpc::ManagedService::Service {
public:
    Status StopService(ServerContext *context, const Empty *, Empty *) override
    {
        json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "StopService"}});
        knobs = afterHold(context, "StopService", std::move(knobs));
        if (hangs(knobs, "StopService"))
            return hang(context);
        if (const auto error = knob(knobs, "stopError", std::string()); !error.empty())
            return {StatusCode::UNKNOWN, error};
        Session &s = session();
        const std::lock_guard lock(s.mutex);
        // Stopping without a running session succeeds. It turns FATAL into IDLE, and an idle
        // session stays as it is, with no new status message.
        if (!s.running()) {
            if (s.status != daemon_rpc::ServiceStatus::IDLE)
                s.setStatus(daemon_rpc::ServiceStatus::IDLE);
            return Status::OK;
        }
        // Drops the steps still pending from the start, such as a late STARTED or a planned FATAL,
        // which would otherwise overwrite the stop.
        const std::uint64_t generation = ++s.generation;
        s.setStatus(daemon_rpc::ServiceStatus::STOPPING);
        s.log(daemon_rpc::INFO, "service stopping");
        // With "neverStop" the session stays in STOPPING, which counts as running, so a new start
        // is refused until a later StopService call completes.
        if (!knob(knobs, "neverStop", false)) {
            later(std::chrono::milliseconds(knob(knobs, "stopDelayMs", 20)), generation, [](Session &current) {
                current.setStatus(daemon_rpc::ServiceStatus::IDLE);
                current.groups.Clear();
                current.publishGroups();
                current.log(daemon_rpc::INFO, "service stopped");
            });
        }
        return Status::OK;
    }
};

class ControlServiceImpl final : public singbox_desktop::ControlService::Service {
public:
    Status StartService(ServerContext *context, const singbox_desktop::StartServiceRequest *request, Empty *) override
    {
        json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "StartService"}, {"config", request->configcontent()},
            {"options", startOptionsJson(*request)}});
        // Comes before the check for a running session, so a held start is judged by the session's
        // state at its release, not at its arrival.
        knobs = afterHold(context, "StartService", std::move(knobs));
        if (hangs(knobs, "StartService"))
            return hang(context);
        const std::string startError = knob(knobs, "startError", std::string());
        // "startError" alone refuses the start; with "startErrorButStarts" the session starts anyway.
        if (!startError.empty() && !knob(knobs, "startErrorButStarts", false))
            return {StatusCode::UNKNOWN, startError};
        Session &s = session();
        const std::lock_guard lock(s.mutex);
        if (s.running())
            return {StatusCode::FAILED_PRECONDITION, "service already started"};
        const std::uint64_t generation = ++s.generation;
        // Copied because the step runs after this call has returned, when the request no longer
        // belongs to it.
        const std::string config = request->configcontent();
        s.downlinkTotal = 0;
        s.setStatus(daemon_rpc::ServiceStatus::STARTING);
        s.log(daemon_rpc::INFO, "service starting");
        // With "neverStart" the session stays in STARTING, while the call itself still reports
        // success.
        if (!knob(knobs, "neverStart", false)) {
            later(std::chrono::milliseconds(knob(knobs, "startDelayMs", 20)), generation, [config](Session &current) {
                // Groups are filled before the status changes, all under one lock, so whoever sees
                // STARTED also finds the groups of this configuration.
                current.groups = groupsOfConfig(config);
                current.publishGroups();
                current.setStatus(daemon_rpc::ServiceStatus::STARTED);
                current.log(daemon_rpc::INFO, "service started");
            });
        }
        // Counted from this call and not from STARTED: with a start delay of 20 and a value of
        // 500, the session runs for about 480 ms before it fails. A stop in between raises the
        // generation and cancels the failure.
        if (const int fatalAfter = knob(knobs, "fatalAfterMs", -1); fatalAfter >= 0) {
            const std::string message = knob(knobs, "fatalMessage", std::string("core stopped unexpectedly"));
            later(std::chrono::milliseconds(fatalAfter), generation, [message](Session &current) {
                current.groups.Clear();
                current.publishGroups();
                current.setStatus(daemon_rpc::ServiceStatus::FATAL, message);
                current.log(daemon_rpc::FATAL, message);
            });
        }
        // Reached with an error text only under "startErrorButStarts": the client is told of a
        // failure while the session goes on starting.
        if (!startError.empty())
            return {StatusCode::UNKNOWN, startError};
        return Status::OK;
    }

    Status GetDaemonInfo(ServerContext *context, const Empty *, singbox_desktop::DaemonInfo *response) override
    {
        static std::atomic<int> calls{0};
        const json knobs = fake_daemon::knobs();
        // Counts from 1 and includes calls that hang. With "daemonInfoFailures" at 2, calls 1 and
        // 2 fail and call 3 answers.
        const int call = ++calls;
        journal({{"event", "grpc"}, {"method", "GetDaemonInfo"}, {"call", call}});
        if (hangs(knobs, "GetDaemonInfo"))
            return hang(context);
        // "daemonInfoFailures": the first calls of this service process fail as if it were starting.
        if (call <= knob(knobs, "daemonInfoFailures", 0))
            return {StatusCode::UNAVAILABLE, "daemon is starting"};
        // The size and time noted when the service was installed, not those of the program file
        // now. A program file touched afterwards therefore no longer matches this answer.
        const auto installed = installedService();
        response->set_version("fake-1.0");
        response->set_apiversion(1);
        response->set_executablesize(installed ? installed->size : 0);
        response->set_executablemodtimeunix(installed ? installed->modificationTime : 0);
        // Replaces single values: a key left out of "daemonInfo" keeps the value from the install
        // record.
        if (const auto it = knobs.find("daemonInfo"); it != knobs.end() && it->is_object()) {
            response->set_executablesize(knob(*it, "executableSize", response->executablesize()));
            response->set_executablemodtimeunix(knob(*it, "executableModTimeUnix", response->executablemodtimeunix()));
        }
        return Status::OK;
    }
};

// The configuration check of the worker process. It needs no Session and accepts whatever parses
// as a JSON object, without looking at the content.
class ApplicationServiceImpl final : public singbox_desktop::ApplicationService::Service {
public:
    Status CheckConfig(ServerContext *context, const singbox_desktop::ConfigContent *request, Empty *) override
    {
        const json knobs = fake_daemon::knobs();
        journal({{"event", "grpc"}, {"method", "CheckConfig"}, {"config", request->content()}});
        if (hangs(knobs, "CheckConfig"))
            return hang(context);
        if (const auto error = knob(knobs, "checkConfigError", std::string()); !error.empty())
            return {StatusCode::INVALID_ARGUMENT, error};
        json document;
        try {
            document = json::parse(request->content());
        } catch (const json::exception &e) {
            return {StatusCode::INVALID_ARGUMENT, std::string("decode config: ") + e.what()};
        }
        // Valid JSON such as [] or 5 parses without an exception, so it needs this separate
        // refusal.
        if (!document.is_object())
            return {StatusCode::INVALID_ARGUMENT, "decode config: not a JSON object"};
        return Status::OK;
    }
};

// Returns null when the server cannot listen. With port 0 in the address the system picks a free
// port, which `port` then tells.
std::unique_ptr<grpc::Server> build(const std::string &listen, const std::vector<grpc::Service *> &services, int *port)
{
    grpc::ServerBuilder builder;
    // Two test daemons must never share a port silently.
    builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
    // gRPC keeps this pointer and fills it in during BuildAndStart, so it must stay valid until
    // then; 0 afterwards means that the address could not be bound.
    builder.AddListeningPort(listen, grpc::InsecureServerCredentials(), port);
    for (auto *service : services)
        builder.RegisterService(service);
    auto server = builder.BuildAndStart();
    if (!server || (port != nullptr && *port == 0))
        return nullptr;
    return server;
}

} // namespace

void requestShutdown()
{
    // Set before the notification, so that woken streams find it and return instead of waiting
    // again.
    g_shuttingDown = true;
    session().changed.notify_all();
}

bool shuttingDown()
{
    return g_shuttingDown;
}

std::unique_ptr<grpc::Server> startServiceServer(const std::string &listen)
{
    // Static because the server keeps only plain pointers to its services, which must outlive it.
    static StartedServiceImpl started;
    static ManagedServiceImpl managed;
    static ControlServiceImpl control;
    // The caller knows its address already; the number is only needed for the bind check in
    // build().
    int port = 0;
    return build(listen, {&started, &managed, &control}, &port);
}

std::unique_ptr<grpc::Server> startWorkerServer(const std::string &listen, int *port)
{
    static ApplicationServiceImpl application;
    return build(listen, {&application}, port);
}

} // namespace fake_daemon
