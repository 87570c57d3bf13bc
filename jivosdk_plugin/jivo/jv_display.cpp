/*
 * Sends the chat window's commands to the kit and turns the kit's display events into handler
 * calls. Commands leave through send; events come in through handleMethodCall, which picks the
 * stored handler by method name.
 */
#include "jivosdk_plugin/jivo/jv_display.h"

namespace tervane::jivosdk {

// Language "en" with country "US" gives "en_US"; without a country the separator is left out as
// well.
QString ChatLocale::toString() const
{
    if (countryCode.isEmpty())
        return languageCode;
    return languageCode + u'_' + countryCode;
}

JVDisplay::JVDisplay(std::shared_ptr<MethodChannel> channel)
    : JVSubSystem(std::move(channel))
{
}

QCoro::Task<CallResult> JVDisplay::setLocale(ChatLocale locale) const
{
    return send(QStringLiteral("display:setLocale"), locale.toString());
}

QCoro::Task<CallResult> JVDisplay::present() const
{
    return send(QStringLiteral("display:present"));
}

void JVDisplay::setExtraItemsHandler(std::function<void(qint64)> handler)
{
    _extraItemsHandler = std::move(handler);
}

// The handler must not be empty: handleMethodCall calls it untested, and an empty std::function
// throws. The same holds for the two setters below.
void JVDisplay::setAsksToAppearHandler(std::function<void()> handler)
{
    _asksToAppearHandler = std::move(handler);
}

void JVDisplay::setWillAppearHandler(std::function<void()> handler)
{
    _willAppearHandler = std::move(handler);
}

void JVDisplay::setDidDisappearHandler(std::function<void()> handler)
{
    _didDisappearHandler = std::move(handler);
}

CallResult JVDisplay::handleMethodCall(const MethodCall &call)
{
    if (call.method == u"display:setExtraItems:callback")
        return deliver(integerArgument(call), _extraItemsHandler);
    // A pointer avoids copying the handler, and null marks a method that is not a display event,
    // which is reported as success so that the plugin can try its next part.
    const std::function<void()> *handler = nullptr;
    if (call.method == u"display:asksToAppear")
        handler = &_asksToAppearHandler;
    else if (call.method == u"display:willAppear")
        handler = &_willAppearHandler;
    else if (call.method == u"display:didDisappear")
        handler = &_didDisappearHandler;
    if (!handler)
        return {};
    // The arguments are checked before the handler runs, so a malformed event returns its error
    // without any effect.
    if (auto none = noArgument(call); !none)
        return none;
    (*handler)();
    return {};
}

} // namespace tervane::jivosdk
