#pragma once

#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>

namespace tervane::data {

// The rule of every remote data source: a value is a success; a RemoteException is the error
// as it is; anything else is an error of kind unknown.
template<typename T>
QCoro::Task<shared::Result<T>> catchRemote(QCoro::Task<T> call)
{
    try {
        co_return shared::Result<T>(co_await std::move(call));
    } catch (const shared::RemoteException &exception) {
        co_return shared::failure(exception);
    } catch (...) {
        co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::unknown));
    }
}

} // namespace tervane::data
