#pragma once

#include "data/preferences/pending_outcome.h"
#include "data/preferences/secret_key_storage.h"

#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace tervane::testing {

// A desktop secret service whose answers the test scripts: one collection (the default one,
// `keyringPath`) holding items named by an attribute and its value. While `failure` is set every
// call answers that. A `locked` collection answers a lookup of one of its items with `locked` (or,
// with `hidesLockedItems`, as if it held none); unlock() shows the unlock prompt, and the user's
// answer is `promptAnswer` (present unlocks it); with `holdPrompts` the prompt stays open until
// releasePrompt(). Without `hasKeyring` there is no collection to store into (nothing is created).
class ScriptedSecretService final : public data::SecretService {
public:
    std::optional<Answer> failure;
    // attribute "=" value -> the secret.
    QMap<QString, QByteArray> items;
    bool locked = false;
    bool hidesLockedItems = false;
    bool hasKeyring = true;
    Answer promptAnswer = Answer::dismissed;
    bool holdPrompts = false;
    int stores = 0;
    int prompts = 0;
    // The collection each unlock asked for (empty: the default one).
    QStringList unlocksAsked;
    inline static const QString keyringPath = QStringLiteral("/collection/keyring");

    [[nodiscard]] static QString nameOf(const Item &item) { return item.attribute + QLatin1Char('=') + item.value; }
    // The one item the service holds, when it holds exactly one.
    [[nodiscard]] std::optional<QByteArray> onlyItem() const
    {
        return items.size() == 1 ? std::optional<QByteArray>(items.first()) : std::nullopt;
    }

    QCoro::Task<Lookup> lookup(Item item) override
    {
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false, {}};
        const auto found = items.constFind(nameOf(item));
        if (locked) {
            if (found == items.cend() || hidesLockedItems)
                co_return Lookup{Answer::absent, {}, {}, true, {}};
            co_return Lookup{Answer::locked, {}, {}, false, keyringPath};
        }
        if (found == items.cend())
            co_return Lookup{Answer::absent, {}, {}, false, {}};
        co_return Lookup{Answer::present, *found, {}, false, keyringPath};
    }

    QCoro::Task<Search> search(QString attribute) override
    {
        if (failure)
            co_return Search{*failure, QStringLiteral("scripted"), false, {}};
        Search found{Answer::absent, {}, locked, {}};
        if (locked && hidesLockedItems)
            co_return found;
        const QString prefix = attribute + QLatin1Char('=');
        for (auto each = items.cbegin(); each != items.cend(); ++each) {
            if (!each.key().startsWith(prefix))
                continue;
            const Lookup lookup = locked ? Lookup{Answer::locked, {}, {}, false, keyringPath}
                                         : Lookup{Answer::present, each.value(), {}, false, keyringPath};
            found.matches.append({each.key().mid(prefix.size()), lookup});
        }
        if (!found.matches.isEmpty())
            found.answer = Answer::present;
        co_return found;
    }

    QCoro::Task<Lookup> unlock(QString collection) override
    {
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false, {}};
        unlocksAsked.append(collection);
        if (!hasKeyring || (!collection.isEmpty() && collection != keyringPath))
            co_return Lookup{Answer::absent, {}, {}, false, collection};
        if (!locked)
            co_return Lookup{Answer::present, {}, {}, false, keyringPath};
        ++prompts;
        if (holdPrompts) {
            const auto prompt = std::make_shared<data::PendingOutcome<bool>>();
            _prompt = prompt;
            (void)co_await *prompt;
        }
        if (promptAnswer != Answer::present)
            co_return Lookup{promptAnswer, {}, {}, false, {}};
        locked = false;
        co_return Lookup{Answer::present, {}, {}, false, {}};
    }

    QCoro::Task<Lookup> store(Item item, QByteArray secret) override
    {
        ++stores;
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false, {}};
        if (!hasKeyring)
            co_return Lookup{Answer::absent, {}, {}, false, {}};
        if (locked)
            co_return Lookup{Answer::locked, {}, {}, false, keyringPath};
        items.insert(nameOf(item), secret);
        co_return Lookup{Answer::present, {}, {}, false, {}};
    }

    QCoro::Task<Lookup> remove(Item item) override
    {
        if (failure)
            co_return Lookup{*failure, {}, QStringLiteral("scripted"), false, {}};
        if (locked)
            co_return Lookup{Answer::locked, {}, {}, false, {}};
        co_return Lookup{items.remove(nameOf(item)) > 0 ? Answer::present : Answer::absent, {}, {}, false, {}};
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
