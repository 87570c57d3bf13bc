#pragma once

#include <QString>

#include <stdexcept>

namespace tervane::data {

// A local proxy operation that cannot go on: the proxy is not stored, or its password could not
// be written or removed. The text is meant for the user as it stands.
class LocalProxyStateError : public std::runtime_error {
public:
    explicit LocalProxyStateError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace tervane::data
