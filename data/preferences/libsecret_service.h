#pragma once

#include "data/preferences/secret_key_storage.h"

#include <memory>

namespace tervane::data {

struct LibsecretCancel;

// The desktop secret service through libsecret over D-Bus. Its calls wait on D-Bus and on the
// unlock prompt, so they run on a worker thread while the window keeps drawing. Each call asks
// the service afresh: libsecret's shared service object keeps the collections' "Locked" state
// as first read, and a worker thread runs no main loop that would bring it up to date, so an
// unlock made meanwhile would never be seen.
class LibsecretService final : public SecretService {
public:
    // Abandons its calls when the program quits.
    LibsecretService();
    ~LibsecretService() override;
    LibsecretService(const LibsecretService &) = delete;
    LibsecretService &operator=(const LibsecretService &) = delete;

    [[nodiscard]] QCoro::Task<Lookup> lookup(Item item) override;
    [[nodiscard]] QCoro::Task<Search> search(QString attribute) override;
    [[nodiscard]] QCoro::Task<Lookup> unlock(QString collection) override;
    [[nodiscard]] QCoro::Task<Lookup> store(Item item, QByteArray secret) override;
    [[nodiscard]] QCoro::Task<Lookup> remove(Item item) override;

    // No answer is delivered any more: the program is ending, and a call still waiting on an unlock
    // prompt is left to end with the process.
    void abandon();

private:
    std::shared_ptr<LibsecretCancel> _cancel;
};

} // namespace tervane::data
