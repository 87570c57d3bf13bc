#pragma once

namespace tervane::app {

class AppLifecycleReactor;
class AuthStore;
class DebugStore;
class DirectoryStore;
class LocaleStore;
class LocalProxyFormFactory;
class LogoStoreFactory;
class MainStore;
class OrdersStore;
class ProxyStore;
class SettingsStore;
class ShellScope;
class SplashStore;
class TicketsStore;
struct ShellWiring;

// The one way to build each store of the shells from the filled container. The shell providers
// call these, and so do the tests and benchmarks that need a store as the program builds it.
// The caller owns what they return.

// Root shell.
[[nodiscard]] LocaleStore *makeLocaleStore(const ShellWiring &wiring);
[[nodiscard]] DebugStore *makeDebugStore(const ShellWiring &wiring);
[[nodiscard]] LogoStoreFactory *makeLogoStoreFactory(const ShellWiring &wiring);
// Ends its session's form when the session ends (the root shell outlives the session).
[[nodiscard]] DirectoryStore *makeDirectoryStore(const ShellWiring &wiring);

// Sign-in and splash shells.
[[nodiscard]] AuthStore *makeAuthStore(const ShellWiring &wiring);
[[nodiscard]] SplashStore *makeSplashStore(const ShellWiring &wiring);

// Main shell. The main store's session start is the caller's to run (`MainStore::init`).
[[nodiscard]] MainStore *makeMainStore(const ShellWiring &wiring);
// Attached to the session's VPN when the container has one, so a session's end stops the VPN
// through the store; `disposeProxyStore` detaches it again.
[[nodiscard]] ProxyStore *makeProxyStore(const ShellWiring &wiring);
void disposeProxyStore(const ShellWiring &wiring, ProxyStore &store);
[[nodiscard]] OrdersStore *makeOrdersStore(const ShellWiring &wiring);
// Makes the local-proxy form's store each time the form's page opens.
[[nodiscard]] LocalProxyFormFactory *makeLocalProxyFormFactory(const ShellWiring &wiring);
[[nodiscard]] SettingsStore *makeSettingsStore(const ShellWiring &wiring);
// Loads the first page of tickets as it is built.
[[nodiscard]] TicketsStore *makeTicketsStore(const ShellWiring &wiring);
// Resumes and backgrounds the stores of `scope` that are built by then, and billing.
[[nodiscard]] AppLifecycleReactor *makeAppLifecycleReactor(const ShellWiring &wiring, ShellScope &scope);

} // namespace tervane::app
