#pragma once

#include "jivosdk_plugin/jivo/jv_sub_system.h"

namespace tervane::jivosdk {

// The language of the chat window: a language code and, when it has one, a country code.
struct ChatLocale {
    QString languageCode;
    QString countryCode;

    // "ru", or "en_US" with a country.
    [[nodiscard]] QString toString() const;
};

// The chat window of the vendor's kit.
class JVDisplay final : public JVSubSystem {
public:
    explicit JVDisplay(std::shared_ptr<MethodChannel> channel);

    [[nodiscard]] QCoro::Task<CallResult> setLocale(ChatLocale locale) const;
    // Shows the chat window above the application.
    [[nodiscard]] QCoro::Task<CallResult> present() const;

    // The kit's notifications about its window; each does nothing until replaced.
    void setExtraItemsHandler(std::function<void(qint64 item)> handler);
    void setAsksToAppearHandler(std::function<void()> handler);
    void setWillAppearHandler(std::function<void()> handler);
    void setDidDisappearHandler(std::function<void()> handler);

    [[nodiscard]] CallResult handleMethodCall(const MethodCall &call) override;

private:
    std::function<void(qint64)> _extraItemsHandler = [](qint64) {};
    std::function<void()> _asksToAppearHandler = [] {};
    std::function<void()> _willAppearHandler = [] {};
    std::function<void()> _didDisappearHandler = [] {};
};

} // namespace tervane::jivosdk
