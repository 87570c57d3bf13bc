#pragma once

#include "data/preferences/secret_key_storage.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <optional>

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
                _prompt = std::make_shared<QPromise<void>>();
                _prompt->start();
                co_await _prompt->future();
                _prompt.reset();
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
        if (_prompt)
            _prompt->finish();
    }

private:
    std::shared_ptr<QPromise<void>> _prompt;
};

} // namespace tervane::testing
