#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <expected>
#include <functional>
#include <utility>
#include <variant>

namespace tervane::jivosdk {

// A string-to-string map whose keys stay in the order they were written, as they go on the wire.
using StringMap = QList<std::pair<QString, QString>>;

// One argument or reply of the standard method-call encoding, as far as this channel uses it:
// nothing, a boolean, an integer, a string or a string map.
using ChannelValue = std::variant<std::monostate, bool, qint64, QString, StringMap>;

struct MethodCall {
    QString method;
    ChannelValue arguments;
};

// How a call over the channel failed: the native side's error code and text, or the channel's
// own when no native side answers.
struct PlatformException {
    QString code;
    QString message;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const PlatformException &, const PlatformException &) = default;
};

using ChannelReply = std::expected<ChannelValue, PlatformException>;
// The outcome of a command whose reply carries nothing the caller uses.
using CallResult = std::expected<void, PlatformException>;

// Error codes of calls that cannot be delivered or read.
inline constexpr auto missingImplementationCode = "unimplemented";
inline constexpr auto badArgumentsCode = "bad_arguments";

// One named channel that carries method calls to native code and back. Every call, outgoing or
// incoming, runs on the application's event loop.
class MethodChannel {
public:
    // Answers a call from native code: a value, or an error sent back instead.
    using Handler = std::function<ChannelReply(const MethodCall &call)>;

    virtual ~MethodChannel() = default;

    [[nodiscard]] virtual QString name() const = 0;
    // Sends a call to native code; completes with the native reply.
    [[nodiscard]] virtual QCoro::Task<ChannelReply> invokeMethod(QString method, ChannelValue arguments) = 0;
    // Installs the receiver of calls from native code; an empty handler removes it, after which
    // incoming calls are answered as not implemented.
    virtual void setMethodCallHandler(Handler handler) = 0;
};

// The text of a value for logs and error messages.
[[nodiscard]] QString describe(const ChannelValue &value);

} // namespace tervane::jivosdk
