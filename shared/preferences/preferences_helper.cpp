/*
 * Awaits the opener it is given and does nothing when that is empty.
 */
#include "shared/preferences/preferences_helper.h"

namespace tervane::shared {

QCoro::Task<> PreferencesHelper::init(Opener open)
{
    if (open)
        co_await open();
}

QCoro::Task<> PreferencesHelper::initRegistrationForm(Opener open)
{
    co_await init(std::move(open));
}

} // namespace tervane::shared
