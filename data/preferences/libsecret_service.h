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
    LibsecretService();
    // Gives up an unlock prompt that is still open: quitting never waits for it.
    ~LibsecretService() override;
    LibsecretService(const LibsecretService &) = delete;
    LibsecretService &operator=(const LibsecretService &) = delete;

    [[nodiscard]] QCoro::Task<Lookup> lookup(Item item) override;
    [[nodiscard]] QCoro::Task<Search> search(QString attribute) override;
    [[nodiscard]] QCoro::Task<Lookup> unlock(QString collection) override;
    [[nodiscard]] QCoro::Task<Lookup> store(Item item, QByteArray secret) override;
    [[nodiscard]] QCoro::Task<Lookup> remove(Item item) override;

    // Gives up the prompt that is open, and answers every later call `dismissed`.
    void abandon();

private:
    std::shared_ptr<LibsecretCancel> _cancel;
};

} // namespace tervane::data
