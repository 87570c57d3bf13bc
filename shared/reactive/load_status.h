#pragma once

#include <QtGlobal>

namespace tervane::shared {

// Where a figure or list the program loads stands: loading, failed or loaded. A failed load is
// never read as a value: the old value is no longer the server's, so it is not "loaded" any more.
// Each request takes a generation; the answer of a request that a later one overtook is dropped.
struct LoadStatus {
    bool isLoading = false;
    bool isLoaded = false;
    bool isFailed = false;
    quint64 generation = 0;

    // A new request: its generation.
    quint64 begin()
    {
        isLoading = true;
        return ++generation;
    }
    [[nodiscard]] bool isCurrent(quint64 request) const { return request == generation; }
    void succeed()
    {
        isLoading = false;
        isLoaded = true;
        isFailed = false;
    }
    void fail()
    {
        isLoading = false;
        isLoaded = false;
        isFailed = true;
    }
    // Nothing known (a new session); requests still under way are dropped.
    void forget()
    {
        const quint64 next = generation + 1;
        *this = LoadStatus();
        generation = next;
    }
    // Not yet asked, or asked again after a failure: what a screen opened now should load.
    [[nodiscard]] bool needsLoad() const { return !isLoading && !isLoaded; }

    bool operator==(const LoadStatus &) const = default;
};

} // namespace tervane::shared
