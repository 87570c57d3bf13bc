#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>

#include <optional>

// Enumerations that only the domain and the layers above it use. Values are persisted by name
// (shared::enumName); each reader applies its own fallback for a name it does not know.
namespace tervane::domain {
Q_NAMESPACE

// Whether someone is signed in, using the client as a guest, or neither.
enum class SessionState { unauthorized, guest, authenticated };
Q_ENUM_NS(SessionState)

// Which kind of proxy the connection uses.
enum class SelectedProxySource { remote, local };
Q_ENUM_NS(SelectedProxySource)

enum class TicketState { open, waiting, closed };
Q_ENUM_NS(TicketState)

// How a proxy the user entered authenticates.
enum class LocalProxyAuthenticationMethod { ipAddress, credentials, basicHttp, activeDirectory };
Q_ENUM_NS(LocalProxyAuthenticationMethod)

} // namespace tervane::domain
