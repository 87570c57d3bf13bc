/*
 * Stores type-erased entries under a type and a name, and answers lookups by lifetime: the ready
 * object, a fresh factory result, or a lazy object built on first use and then kept. The map finds
 * entries while a separate key list remembers registration order for teardown, so both must change
 * together. There is no locking, so calls must not overlap between threads.
 */
#include "shared/di/service_locator.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace tervane::shared {

ServiceLocator::~ServiceLocator()
{
    reset();
}

void ServiceLocator::add(Key key, Entry entry)
{
    // A second registration under the same type and name throws and leaves the first one in place.
    if (_entries.contains(key))
        throw std::logic_error("ServiceLocator: already registered: " + readableTypeName(key.first.name()) + " "
                               + key.second.toStdString());
    _order.push_back(key);
    _entries.emplace(std::move(key), std::move(entry));
}

std::shared_ptr<void> ServiceLocator::resolve(const Key &key, const char *typeName)
{
    auto it = _entries.find(key);
    if (it == _entries.end())
        return nullptr;
    Entry &entry = it->second;
    switch (entry.lifetime) {
    case Lifetime::singleton:
        return entry.object;
    case Lifetime::factory:
        return entry.builder();
    case Lifetime::lazySingleton:
        // A builder that returns null leaves the entry unbuilt, so the next lookup runs it again.
        if (!entry.object) {
            if (entry.building)
                throw std::logic_error("ServiceLocator: dependency cycle through " + readableTypeName(typeName));
            // Marks the entry while its builder runs, so a builder that asks for the same entry
            // again, directly or through others, gets the cycle error instead of endless
            // recursion.
            entry.building = true;
            try {
                auto object = entry.builder();
                // The builder may have registered more entries; find ours again.
                auto &built = _entries.find(key)->second;
                built.building = false;
                built.object = std::move(object);
                return built.object;
            } catch (...) {
                // Without this, a retry after a failed build would be reported as a cycle.
                _entries.find(key)->second.building = false;
                throw;
            }
        }
        return entry.object;
    }
    return nullptr;
}

void ServiceLocator::resetEntry(const Key &key)
{
    auto it = _entries.find(key);
    if (it == _entries.end() || it->second.lifetime != Lifetime::lazySingleton || !it->second.object)
        return;
    // The object leaves the entry before dispose runs, so a lookup made during disposal cannot
    // return the one being torn down.
    auto object = std::move(it->second.object);
    it->second.object.reset();
    if (it->second.dispose)
        it->second.dispose(object.get());
}

void ServiceLocator::removeEntry(const Key &key)
{
    // Must come before the erase, because the dispose function lives in the entry.
    resetEntry(key);
    _entries.erase(key);
    std::erase(_order, key);
}

std::string ServiceLocator::readableTypeName(const char *mangled)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void *)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

void ServiceLocator::reset()
{
    // Order of registration counts, not order of building: with A registered before B, B is
    // disposed first even if A was built later.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it)
        resetEntry(*it);
    _entries.clear();
    _order.clear();
}

} // namespace tervane::shared
