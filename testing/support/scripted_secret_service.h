#pragma once

#include "data/preferences/secret_key_storage.h"

#include "data/preferences/pending_outcome.h"

#include <memory>
#include <optional>
#include <utility>

namespace tervane::testing {

// A desktop secret service whose answers the test scripts. It holds at most one item. While
// `failure` is set every call answers that. A `locked` item shows the unlock prompt to a lookup
// that may prompt: the user's answer is `promptAnswer` (present unlocks it), and with
// `holdPrompts` the prompt stays open until releasePrompt().
class ScriptedSecretService final : public data::SecretService {
public:
    std::optional<Answer> failure;
    std::optional<QByteArray> item;
    bool locked = false;
    Answer promptAnswer = Answer::dismissed;
    bool holdPrompts = false;
    int stores = 0;
    int prompts = 0;

    QCoro::Task<Lookup> lookup(QString, Unlock unlock) override
    {
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted")};
        if (!item)
            co_return Lookup{Answer::absent, {}, {}};
        if (locked) {
            if (unlock == Unlock::never)
                co_return Lookup{Answer::locked, {}, {}};
            ++prompts;
            if (holdPrompts) {
                const auto prompt = std::make_shared<data::PendingOutcome<bool>>();
                _prompt = prompt;
                (void)co_await *prompt;
            }
            if (promptAnswer != Answer::present)
                co_return Lookup{promptAnswer, {}, {}};
            locked = false;
        }
        co_return Lookup{Answer::present, *item, {}};
    }

    QCoro::Task<Lookup> store(QString, QByteArray secret) override
    {
        ++stores;
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted")};
        item = secret;
        co_return Lookup{Answer::present, {}, {}};
    }

    [[nodiscard]] bool promptIsOpen() const { return _prompt != nullptr; }
    // The user answers the open prompt with `promptAnswer`.
    void releasePrompt()
    {
        if (const auto prompt = std::exchange(_prompt, nullptr))
            prompt->settle(true);
    }

private:
    std::shared_ptr<data::PendingOutcome<bool>> _prompt;
};

} // namespace tervane::testing
