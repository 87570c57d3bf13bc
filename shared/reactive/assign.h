#pragma once

#include "shared/reactive/action.h"

namespace tervane::shared {

// Sets an observable field and, when its value changed, announces it through the current batch.
template<typename Object, typename T>
void assign(Object *object, T &field, const T &value, void (Object::*signal)())
{
    if (field == value)
        return;
    field = value;
    notify(object, signal);
}

} // namespace tervane::shared
