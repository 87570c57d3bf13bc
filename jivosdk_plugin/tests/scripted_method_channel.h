#pragma once

#include "jivosdk_plugin/channel/method_channel.h"

#include <QHash>
#include <QList>

namespace tervane::jivosdk::testing {

// A channel whose native side is the test: outgoing calls are journalled and answered true, or
// with the error scripted for their method; incoming calls are delivered by receive().
class ScriptedMethodChannel final : public MethodChannel {
public:
    explicit ScriptedMethodChannel(QString name = QStringLiteral("jivosdk_plugin"))
        : _name(std::move(name))
    {
    }

    QList<MethodCall> sent;
    QHash<QString, PlatformException> failing;

    [[nodiscard]] QString name() const override { return _name; }
    [[nodiscard]] QCoro::Task<ChannelReply> invokeMethod(QString method, ChannelValue arguments) override
    {
        sent.append(MethodCall{method, arguments});
        if (failing.contains(method))
            co_return ChannelReply(std::unexpect, failing.value(method));
        co_return ChannelValue(true);
    }
    void setMethodCallHandler(Handler handler) override { _handler = std::move(handler); }

    // A call from native code; without a receiver it is answered as not implemented.
    ChannelReply receive(const QString &method, ChannelValue arguments = {})
    {
        if (!_handler)
            return ChannelReply(std::unexpect, PlatformException{QString::fromLatin1(missingImplementationCode),
                                                                 QStringLiteral("no receiver")});
        return _handler(MethodCall{method, std::move(arguments)});
    }
    [[nodiscard]] bool hasHandler() const { return static_cast<bool>(_handler); }
    [[nodiscard]] QStringList sentMethods() const
    {
        QStringList methods;
        for (const auto &call : sent)
            methods << call.method;
        return methods;
    }

private:
    QString _name;
    Handler _handler;
};

} // namespace tervane::jivosdk::testing
