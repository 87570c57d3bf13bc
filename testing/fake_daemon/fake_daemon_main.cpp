// The test daemon: the command line and gRPC services of the VPN core daemon, with no VPN behind
// them. It routes nothing and creates no TUN device. State, journal and fault knobs live in the
// folder named by TERVANE_FAKE_DAEMON_DIR (see fake_daemon_state.h).
//
//   service status                         exit 0 running, 2 installed but stopped, 3 not installed
//   service install --listen <host:port>   (re)install from this program file and start the service
//   service start                          start the installed service
//   worker --listen 127.0.0.1:0            print "READY <port>", serve the configuration check
//   serve --listen <host:port>             the service process itself (started by install/start)
#include "testing/fake_daemon/fake_daemon_services.h"
#include "testing/fake_daemon/fake_daemon_state.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr int kUsage = 64;
// A service or worker left behind by a crashed test ends by itself after this long.
constexpr auto kMaximumLifetime = std::chrono::minutes(15);

std::optional<std::string> listenArgument(const std::vector<std::string> &args, size_t from)
{
    for (size_t i = from; i + 1 < args.size(); ++i) {
        if (args[i] == "--listen")
            return args[i + 1];
    }
    return std::nullopt;
}

// Blocks the termination signals in every thread (threads inherit the mask), so that the main
// thread can wait for them with sigwait.
sigset_t blockTerminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// Ends the process when the test's state folder disappears or the lifetime runs out.
void startWatchdog()
{
    const fs::path state = fake_daemon::stateDirectory();
    std::thread([state] {
        const auto deadline = std::chrono::steady_clock::now() + kMaximumLifetime;
        while (fs::exists(state) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(200ms);
        ::kill(::getpid(), SIGKILL);
    }).detach();
}

void stopService(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 300 && fake_daemon::processAlive(pid); ++i)
        std::this_thread::sleep_for(10ms);
    if (fake_daemon::processAlive(pid))
        ::kill(pid, SIGKILL);
}

// Starts `program serve --listen <listen>` in its own session and waits until it answers.
int spawnService(const std::string &program, const std::string &listen)
{
    const fs::path pidFile = fake_daemon::stateDirectory() / "service.pid";
    fs::remove(pidFile);
    const pid_t child = ::fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        ::setsid();
        const int null = ::open("/dev/null", O_RDONLY);
        const int log
            = ::open((fake_daemon::stateDirectory() / "serve.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(null, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execl(program.c_str(), program.c_str(), "serve", "--listen", listen.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // A loaded machine running sanitized builds can take many seconds to bring a service up.
    for (int i = 0; i < 6000; ++i) {
        if (fake_daemon::runningServicePid() == child)
            return 0;
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            std::cerr << "the service exited before it answered\n";
            return 1;
        }
        std::this_thread::sleep_for(10ms);
    }
    std::cerr << "the service did not answer in time\n";
    return 1;
}

int serviceStatus(const json &knobs)
{
    if (fake_daemon::knob(knobs, "probeHang", false)) {
        while (true)
            ::pause();
    }
    if (const int code = fake_daemon::knob(knobs, "probeExitCode", -1); code >= 0)
        return code;
    if (!fake_daemon::installedService())
        return 3;
    return fake_daemon::runningServicePid() ? 0 : 2;
}

int serviceInstall(const json &knobs, const std::string &listen)
{
    if (const int code = fake_daemon::knob(knobs, "installExitCode", -1); code >= 0)
        return code;
    if (const auto pid = fake_daemon::runningServicePid())
        stopService(*pid);
    const fs::path program = fake_daemon::ownProgram();
    const auto [size, modified] = fake_daemon::fingerprintOf(program);
    fake_daemon::recordInstall(
        {.listen = listen, .program = program.string(), .size = size, .modificationTime = modified});
    return spawnService(program.string(), listen);
}

int serviceStart(const json &knobs)
{
    if (const int code = fake_daemon::knob(knobs, "startExitCode", -1); code >= 0)
        return code;
    const auto installed = fake_daemon::installedService();
    if (!installed) {
        std::cerr << "the service is not installed\n";
        return 1;
    }
    if (fake_daemon::runningServicePid())
        return 0;
    return spawnService(installed->program, installed->listen);
}

int serve(const std::string &listen)
{
    const sigset_t signals = blockTerminationSignals();
    startWatchdog();
    auto server = fake_daemon::startServiceServer(listen);
    if (!server) {
        std::cerr << "cannot listen on " << listen << "\n";
        return 1;
    }
    fake_daemon::journal({{"event", "serve"}, {"listen", listen}});
    fake_daemon::writeFileAtomically(fake_daemon::stateDirectory() / "service.pid", std::to_string(::getpid()));
    int received = 0;
    sigwait(&signals, &received);
    fake_daemon::requestShutdown();
    server->Shutdown(std::chrono::system_clock::now() + 500ms);
    // Detached helper threads may still run: leave without static destruction.
    ::_exit(0);
}

int worker(const json &knobs, const std::string &listen)
{
    const std::string mode = fake_daemon::knob(knobs, "workerMode", std::string("ok"));
    const std::string errorText = fake_daemon::knob(knobs, "workerStderr", std::string());
    fake_daemon::journal({{"event", "worker"}, {"mode", mode}});
    const sigset_t signals = blockTerminationSignals();
    startWatchdog();
    if (!errorText.empty())
        std::cerr << errorText << std::endl;
    if (mode == "exitWithoutReady")
        return 1;

    std::unique_ptr<grpc::Server> server;
    if (mode == "badPort") {
        std::cout << "READY port-unknown" << std::endl;
        return 1;
    }
    if (mode == "badPortUnterminated") {
        std::cout << "READY port-unknown" << std::flush;
        return 1;
    }
    if (mode != "silent") {
        int port = 0;
        server = fake_daemon::startWorkerServer(listen, &port);
        if (!server) {
            std::cerr << "cannot listen on " << listen << "\n";
            return 1;
        }
        std::cout << "starting configuration check worker\nREADY " << port << std::endl;
    }
    if (mode == "ignoreTerm") {
        // Each termination signal is taken and noted, so a test can wait for it to have arrived.
        while (true) {
            int received = 0;
            sigwait(&signals, &received);
            fake_daemon::journal({{"event", "signalIgnored"}, {"signal", received}});
        }
    }
    int received = 0;
    sigwait(&signals, &received);
    fake_daemon::requestShutdown();
    if (server)
        server->Shutdown(std::chrono::system_clock::now() + 200ms);
    ::_exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const json knobs = fake_daemon::knobs();
        const char *elevated = std::getenv("TERVANE_FAKE_DAEMON_ELEVATED");
        fake_daemon::journal({{"event", "command"}, {"args", args}, {"elevated", elevated != nullptr}});

        if (args.size() >= 2 && args[0] == "service") {
            if (args[1] == "status")
                return serviceStatus(knobs);
            if (args[1] == "start")
                return serviceStart(knobs);
            if (args[1] == "install") {
                if (const auto listen = listenArgument(args, 2))
                    return serviceInstall(knobs, *listen);
            }
        } else if (!args.empty() && args[0] == "worker") {
            if (const auto listen = listenArgument(args, 1))
                return worker(knobs, *listen);
        } else if (!args.empty() && args[0] == "serve") {
            if (const auto listen = listenArgument(args, 1))
                return serve(*listen);
        }
    } catch (const std::exception &error) {
        std::cerr << "tessel-singbox-daemon (test): " << error.what() << "\n";
        return 1;
    }
    std::cerr
        << "usage: tessel-singbox-daemon service status|start|install --listen <address> | worker --listen <address>\n";
    return kUsage;
}
