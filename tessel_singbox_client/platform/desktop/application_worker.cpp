#include "tessel_singbox_client/platform/desktop/application_worker.h"

#include "shared/async/pending_work.h"
#include "tessel_singbox_client/platform/async/settable.h"
#include "tessel_singbox_client/platform/desktop/daemon_channel.h"
#include "tessel_singbox_client/platform/desktop/grpc_call.h"
#include "tessel_singbox_client/platform/desktop/process_runner.h"
#include "tessel_singbox_client/platform/singbox_errors.h"

#include "tessel_singbox_client/proto/singbox_desktop.grpc.pb.h"

#include <QFileInfo>
#include <QProcess>

#include <google/protobuf/empty.pb.h>

namespace tessel::singbox {

namespace {

const QString kReadyPrefix = QStringLiteral("READY ");

// The worker process from its start to its retirement. Reads its output line by line until the
// ready line (or the end of the output) arrives.
class WorkerProcess {
public:
    WorkerProcess(const QString &program, std::shared_ptr<tervane::shared::Clock> clock)
        : _process(new QProcess)
        , _clock(std::move(clock))
        , _readyLine(Settable<std::optional<QString>>::create())
    {
        _process->setProgram(program);
        _process->setArguments(arguments());
        QObject::connect(_process, &QProcess::readyReadStandardOutput, _process, [this] { readLines(); });
        QObject::connect(_process, &QProcess::finished, _process, [this] {
            // The last line read may resume the check, which can end and retire this worker at
            // once: only the local reference is used afterwards.
            const auto ready = _readyLine;
            readLines();
            ready->set(std::nullopt);
        });
        QObject::connect(_process, &QProcess::errorOccurred, _process, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                _readyLine->fail(std::make_exception_ptr(ProcessException(_process->program(), arguments(),
                    QStringLiteral("the configuration-check worker could not be started: %1")
                        .arg(_process->errorString()))));
        });
    }

    ~WorkerProcess() { retireProcess(_process, _clock, timing::workerKillGrace); }
    WorkerProcess(const WorkerProcess &) = delete;
    WorkerProcess &operator=(const WorkerProcess &) = delete;

    static QStringList arguments()
    {
        return {QStringLiteral("worker"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")};
    }

    void start()
    {
        _process->start();
        _process->closeWriteChannel();
    }

    // The first line that begins with "READY ", or the empty text when the output ends without
    // one. Fails with a TimeoutException after the limit.
    QCoro::Task<QString> readyLine()
    {
        const auto timer = _clock->startTimer(timing::workerReadyLimit, [ready = _readyLine] {
            ready->fail(std::make_exception_ptr(TimeoutException(
                QStringLiteral("the configuration-check worker did not report its port within %1 seconds")
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(timing::workerReadyLimit).count()))));
        });
        const std::optional<QString> line = co_await _readyLine->wait();
        co_return line.value_or(QString());
    }

    // Its whole error output, waiting at most a short while for it to end; empty on time-out.
    QCoro::Task<QString> errorOutput()
    {
        if (_process->state() != QProcess::NotRunning) {
            auto ended = Settable<bool>::create();
            const auto connection
                = QObject::connect(_process, &QProcess::finished, _process, [ended] { ended->set(true); });
            const auto timer = _clock->startTimer(timing::workerErrorOutputLimit, [ended] { ended->set(false); });
            const bool finished = co_await ended->wait();
            QObject::disconnect(connection);
            if (!finished)
                co_return QString();
        }
        co_return QString::fromUtf8(_process->readAllStandardError()).trimmed();
    }

private:
    void readLines()
    {
        while (
            _process->canReadLine() || (_process->state() == QProcess::NotRunning && _process->bytesAvailable() > 0)) {
            QString line = QString::fromUtf8(_process->readLine());
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.startsWith(kReadyPrefix)) {
                _readyLine->set(line);
                return;
            }
        }
    }

    QProcess *_process;
    std::shared_ptr<tervane::shared::Clock> _clock;
    std::shared_ptr<Settable<std::optional<QString>>> _readyLine;
};

} // namespace

ApplicationWorker::ApplicationWorker(std::function<QString()> findProgram, DesktopEnvironment environment)
    : _findProgram(std::move(findProgram))
    , _environment(std::move(environment))
{
}

std::optional<quint16> ApplicationWorker::portOfReadyLine(const QString &line)
{
    const QString word = line.split(QLatin1Char(' ')).last();
    bool ok = false;
    const uint port = word.toUInt(&ok, 10);
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

QCoro::Task<> ApplicationWorker::checkConfig(QString config) const
{
    const QString program = _findProgram();
    if (!QFileInfo(program).isFile())
        throw DaemonNotFoundException(program);
    const auto clock = _environment.clock;
    const auto settings = _environment.channel;

    const tervane::shared::PendingWork::Scope pending;
    // The worker is retired (terminated, killed after a grace time, always reaped) when this
    // reference ends, whichever way the check ends.
    auto worker = std::make_shared<WorkerProcess>(program, clock);
    worker->start();
    const QString line = co_await worker->readyLine();
    const std::optional<quint16> port = portOfReadyLine(line);
    if (!port) {
        QString message = QStringLiteral("worker did not report a ready port");
        const QString errorText = co_await worker->errorOutput();
        if (!errorText.isEmpty())
            message += QStringLiteral(": ") + errorText;
        throw WorkerNotReadyException(message);
    }

    auto channel = createLoopbackChannel(kLoopbackHost, *port, settings);
    auto stub = singbox_desktop::ApplicationService::NewStub(channel);
    singbox_desktop::ConfigContent request;
    request.set_content(config.toStdString());
    auto call = unaryCall<google::protobuf::Empty>(clock, timing::unaryDeadline, channel, std::move(request),
        [stub = stub.get()](auto *context, const auto &message, auto *queue) {
            return stub->PrepareAsyncCheckConfig(context, message, queue);
        });
    std::exception_ptr failure;
    try {
        co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    // The call has ended either way: the channel goes first, then the process.
    stub.reset();
    channel.reset();
    worker.reset();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tessel::singbox
