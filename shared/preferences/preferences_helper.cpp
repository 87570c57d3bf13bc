#include "shared/preferences/preferences_helper.h"

#include "shared/logging/log.h"

namespace tervane::shared {

QCoro::Task<> PreferencesHelper::init(bool isTest, Opener open)
{
    if (isTest) {
        Log::d(QStringLiteral("Инициализация настроек пропущена в тесте"), QStringLiteral("PreferencesHelper"));
        co_return;
    }
    if (open)
        co_await open();
}

QCoro::Task<> PreferencesHelper::initRegistrationForm(bool isTest, Opener open)
{
    if (isTest) {
        Log::d(QStringLiteral("Инициализация формы регистрации пропущена в тесте"), QStringLiteral("PreferencesHelper"));
        co_return;
    }
    if (open)
        co_await open();
}

} // namespace tervane::shared
