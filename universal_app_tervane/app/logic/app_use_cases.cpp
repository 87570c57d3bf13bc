/*
 * Moves the caller's bundle into the facade, pointers and all.
 */
#include "app/logic/app_use_cases.h"

namespace tervane::app {

AppUseCases::AppUseCases(Members members)
    : _members(std::move(members))
{
}

} // namespace tervane::app
