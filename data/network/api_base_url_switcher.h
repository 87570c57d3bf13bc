#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tervane::shared {
class RuntimeFlavor;
}

namespace tervane::data {

// The one in-memory index of the active web-API base URL, shared by every API client. The list
// is the flavour's, read anew on every call, so a change of flavour needs no new switcher.
class ApiBaseUrlSwitcher {
public:
    explicit ApiBaseUrlSwitcher(std::shared_ptr<const shared::RuntimeFlavor> flavor);
    ApiBaseUrlSwitcher(const ApiBaseUrlSwitcher &) = delete;
    ApiBaseUrlSwitcher &operator=(const ApiBaseUrlSwitcher &) = delete;

    // An index past the list's end (the list got shorter) falls back to the first URL.
    [[nodiscard]] QString activeBaseUrl();
    // Makes a listed URL active; any other URL changes nothing.
    void setActiveUrl(const QString &url);
    // Moves to the URL after the given one (wrapping round) and returns it; nothing when there
    // is no fallback or the URL is not listed.
    std::optional<QString> switchToNextAfter(const QString &url);
    void resetToPrimary();
    [[nodiscard]] bool hasFallback() const;
    // Every base URL of the flavour in force, in failover order.
    [[nodiscard]] QStringList baseUrls() const;

private:
    std::shared_ptr<const shared::RuntimeFlavor> _flavor;
    qsizetype _index = 0;
};

} // namespace tervane::data
