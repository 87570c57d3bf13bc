#pragma once

#include "areas/area.h"

namespace tervane::app {

class LocalProxyFormFactory;
class ProxyStore;

// The proxies: the connect tab, the user's proxies with their details, notes and own-proxy form
// (also pages of the desktop side panel), and the proxy store.
[[nodiscard]] Area proxyArea();

// The caller owns what these return.
// Attached to the session's VPN when the container has one, so a session's end stops the VPN
// through the store; `disposeProxyStore` detaches it again.
[[nodiscard]] ProxyStore *makeProxyStore(const ShellWiring &wiring);
void disposeProxyStore(const ShellWiring &wiring, ProxyStore &store);
// Makes the local-proxy form's store each time the form's page opens.
[[nodiscard]] LocalProxyFormFactory *makeLocalProxyFormFactory(const ShellWiring &wiring);

} // namespace tervane::app
