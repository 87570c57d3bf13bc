#pragma once

#include "data/preferences/pending_outcome.h"
#include "data/preferences/secret_key_storage.h"

#include <QMap>

#include <memory>
#include <optional>
#include <utility>

namespace tervane::testing {

// A desktop secret service whose answers the test scripts: one collection holding items named by
// an attribute and its value. While `failure` is set every call answers that. A `locked`
// collection answers a lookup of one of its items with `locked` (or, with `hidesLockedItems`, as
// if it held none); unlock() shows the unlock prompt, and the user's answer is `promptAnswer`
// (present unlocks it); with `holdPrompts` the prompt stays open until releasePrompt().
class ScriptedSecretService final : public data::SecretService {
public:
    std::optional<Answer> failure;
    // attribute "=" value -> the secret.
    QMap<QString, QByteArray> items;
    bool locked = false;
    bool hidesLockedItems = false;
    Answer promptAnswer = Answer::dismissed;
    bool holdPrompts = false;
    int stores = 0;
    int prompts = 0;

    [[nodiscard]] static QString nameOf(const Item &item) { return item.attribute + QLatin1Char('=') + item.value; }
    // The one item the service holds, when it holds exactly one.
    [[nodiscard]] std::optional<QByteArray> onlyItem() const
    {
        return items.size() == 1 ? std::optional<QByteArray>(items.first()) : std::nullopt;
    }

    QCoro::Task<Lookup> lookup(Item item) override
    {
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false};
        const auto found = items.constFind(nameOf(item));
        if (locked) {
            if (found == items.cend() || hidesLockedItems)
                co_return Lookup{Answer::absent, {}, {}, true};
            co_return Lookup{Answer::locked, {}, {}, false};
        }
        if (found == items.cend())
            co_return Lookup{Answer::absent, {}, {}, false};
        co_return Lookup{Answer::present, *found, {}, false};
    }

    QCoro::Task<Lookup> unlock() override
    {
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false};
        if (!locked)
            co_return Lookup{Answer::present, {}, {}, false};
        ++prompts;
        if (holdPrompts) {
            const auto prompt = std::make_shared<data::PendingOutcome<bool>>();
            _prompt = prompt;
            (void)co_await *prompt;
        }
        if (promptAnswer != Answer::present)
            co_return Lookup{promptAnswer, {}, {}, false};
        locked = false;
        co_return Lookup{Answer::present, {}, {}, false};
    }

    QCoro::Task<Lookup> store(Item item, QByteArray secret) override
    {
        ++stores;
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false};
        if (locked)
            co_return Lookup{Answer::dismissed, {}, {}, false};
        items.insert(nameOf(item), secret);
        co_return Lookup{Answer::present, {}, {}, false};
    }

    QCoro::Task<Lookup> remove(Item item) override
    {
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false};
        if (locked)
            co_return Lookup{Answer::locked, {}, {}, false};
        co_return Lookup{items.remove(nameOf(item)) > 0 ? Answer::present : Answer::absent, {}, {}, false};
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
