// The settings endpoints and preferences in memory, shared by the settings service and store tests.
#pragma once

#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/repositories/settings_repository.h"
#include "shared/json/json.h"
#include "tessel_singbox_client/platform/async/settable.h"
#include "testing/support/fake_clock.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tervane::testing {

using domain::AccessIpModel;
using domain::PaginationResponseModel;
using domain::TagsModel;
using shared::Json;
using shared::TypeProxyEnum;

// The settings endpoints and preferences in memory. Every call is journalled by name; a name in
// `failing` answers an error, the name in `throwing` throws. Members are answered as copies:
// co_return of a member would move it out.
class FakeSettingsRepository final : public domain::SettingsRepository {
public:
    explicit FakeSettingsRepository(std::shared_ptr<FakeClock> clock)
        : _clock(std::move(clock))
    {
    }

    domain::UserModel user{.id = 7, .email = QStringLiteral("user@example.org")};
    domain::SettingsModel settings{.isNotifyAutorenewal = true,
                                   .isNotifyNewOrder = true,
                                   .isNotifyExpiringProxies = true,
                                   .isNotifyNewTicketReply = true,
                                   .language = QStringLiteral("ru")};
    QList<AccessIpModel> accessIps;
    QList<TagsModel> tags;
    QString storedProtocol = QStringLiteral("HTTP(S)");
    bool storedPush = false;

    // The names here and in `throwing` are the strings the methods pass to enter(), not the method
    // names: fetchAccessIp answers to "accessips", createTags to "createTag", changeProtokol to
    // "changeProtocol". A string that no method passes has no effect.
    QSet<QString> failing;
    // What a failing password change answers, when not the general error.
    std::optional<shared::RemoteException> passwordRefusal;
    QString throwing;
    // Each page of either list waits this long on the fake clock first.
    std::chrono::milliseconds pageDelay{0};
    // Before the answer of a tag's or an address's deletion.
    std::chrono::milliseconds deleteDelay{0};
    // The user, the notification settings and a password change wait this long first.
    std::chrono::milliseconds answerDelay{0};
    // A protocol save answers only once this is set (whether it fails is decided when it starts).
    std::shared_ptr<tessel::singbox::Settable<bool>> protocolSaveGate;
    // Called at the start of every call, before it answers.
    std::function<void(const QString &)> onCall;

    // In the order the calls start, which can differ from the order they finish when delays or the
    // gate are in use.
    QStringList calls;
    QList<Json> accessIpQueries;
    QList<Json> tagQueries;
    // Shared by tag creation, address creation and password changes, in call order; `calls` tells
    // which entry belongs to which.
    QList<Json> bodies;
    // Tag and address ids go into the same list, so a test that deletes both needs `calls` to tell
    // them apart.
    QList<qint64> deletedIds;

    // The proxy checker and the speed test: their answers, how long they take, what they were given.
    QList<domain::ProxyCheckResultModel> checkResults;
    QList<domain::CheckResultSpeedModel> speedResults;
    std::chrono::milliseconds checkDelay{0};
    QList<QList<domain::CheckProxyModel>> checkedProxies;
    QList<QList<domain::ProxyModel>> speedProxies;
    QList<TypeProxyEnum> speedProtocols;

    QCoro::Task<shared::Result<domain::UserModel>> fetchUser() override
    {
        // The outcome is fixed before the wait, so changing `failing` while the call sleeps
        // affects only later calls. QCoro tasks start running at the call itself, so the journal
        // entry exists even before the task is awaited.
        const bool fails = enter(QStringLiteral("user"));
        if (answerDelay.count() > 0)
            co_await _clock->sleep(answerDelay);
        if (fails)
            co_return shared::failure(error());
        // Copied after the wait: a change made to `user` while the call sleeps is in the answer.
        co_return domain::UserModel(user);
    }
    QCoro::Task<shared::Result<domain::SettingsModel>> fetchSettingsUser() override
    {
        const bool fails = enter(QStringLiteral("settings"));
        if (answerDelay.count() > 0)
            co_await _clock->sleep(answerDelay);
        if (fails)
            co_return shared::failure(error());
        co_return domain::SettingsModel(settings);
    }
    QCoro::Task<shared::Result<PaginationResponseModel<TagsModel>>> fetchTags(domain::QueryMap query) override
    {
        // Recorded before enter(), so onCall already sees the query, and a call that fails or
        // throws leaves its query here too.
        tagQueries << query;
        const bool fails = enter(QStringLiteral("tags"));
        if (pageDelay.count() > 0)
            co_await _clock->sleep(pageDelay);
        if (fails)
            co_return shared::failure(error());
        // The page is cut from the list as it stands after the delay, so entries added or removed
        // during the wait count.
        co_return slice(tags, query);
    }
    QCoro::Task<shared::Result<bool>> createTags(domain::BodyMap body) override
    {
        bodies << body;
        if (enter(QStringLiteral("createTag")))
            co_return shared::failure(error());
        co_return true;
    }
    QCoro::Task<shared::Result<bool>> deleteTags(qint64 tagId) override
    {
        deletedIds << tagId;
        const bool fails = enter(QStringLiteral("deleteTag"));
        if (deleteDelay.count() > 0)
            co_await _clock->sleep(deleteDelay);
        if (fails)
            co_return shared::failure(error());
        // `tags` is left as it is: a later fetch still returns the deleted tag unless the test
        // removes it from the list. Address deletion treats `accessIps` the same way.
        co_return true;
    }
    QCoro::Task<shared::Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(domain::QueryMap query) override
    {
        accessIpQueries << query;
        const bool fails = enter(QStringLiteral("accessips"));
        if (pageDelay.count() > 0)
            co_await _clock->sleep(pageDelay);
        if (fails)
            co_return shared::failure(error());
        co_return slice(accessIps, query);
    }
    QCoro::Task<shared::Result<bool>> createAccessIp(domain::BodyMap body) override
    {
        bodies << body;
        if (enter(QStringLiteral("createAccessIp")))
            co_return shared::failure(error());
        co_return true;
    }
    QCoro::Task<shared::Result<bool>> deleteAccessIp(qint64 accessIpId) override
    {
        deletedIds << accessIpId;
        const bool fails = enter(QStringLiteral("deleteAccessIp"));
        if (deleteDelay.count() > 0)
            co_await _clock->sleep(deleteDelay);
        if (fails)
            co_return shared::failure(error());
        co_return true;
    }
    QCoro::Task<shared::Result<QList<domain::FAQModel>>> fetchFAQ(domain::QueryMap) override
    {
        // Answers the general error whatever `failing` holds, and does not go through enter(), so
        // it leaves no entry in `calls` and does not trigger onCall.
        co_return shared::failure(error());
    }
    QCoro::Task<shared::Result<bool>> updatePassword(domain::BodyMap body) override
    {
        bodies << body;
        const bool fails = enter(QStringLiteral("password"));
        if (answerDelay.count() > 0)
            co_await _clock->sleep(answerDelay);
        // A set `passwordRefusal` does not cause a failure by itself; "password" must also be in
        // `failing`.
        if (fails)
            co_return shared::failure(passwordRefusal.value_or(error()));
        co_return true;
    }
    QCoro::Task<shared::Result<bool>> deleteAccount() override
    {
        if (enter(QStringLiteral("deleteAccount")))
            co_return shared::failure(error());
        co_return true;
    }
    QCoro::Task<shared::Result<QString>> fetchProtocol() override
    {
        if (enter(QStringLiteral("protocol")))
            co_return shared::failure(error());
        co_return QString(storedProtocol);
    }
    QCoro::Task<shared::Result<bool>> changeProtokol(QString protocolLabel) override
    {
        const bool fails = enter(QStringLiteral("changeProtocol"));
        // The local copy of the pointer keeps the gate alive while this call waits, even if the
        // test resets or replaces `protocolSaveGate` meanwhile. Each save waits on the gate that
        // was set when it started.
        if (const auto gate = protocolSaveGate)
            co_await gate->wait();
        if (fails)
            co_return shared::failure(error());
        // Written only after the gate opens, so a fetchProtocol during a pending save still
        // answers the old label, and a failed save leaves it unchanged. Of two overlapping saves,
        // the one that resumes last decides the stored value.
        storedProtocol = protocolLabel;
        co_return true;
    }
    QCoro::Task<shared::Result<bool>> fetchFlagPushNotification() override
    {
        if (enter(QStringLiteral("push")))
            co_return shared::failure(error());
        co_return storedPush;
    }
    QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool enabled) override
    {
        if (enter(QStringLiteral("changePush")))
            co_return shared::failure(error());
        storedPush = enabled;
        co_return true;
    }
    QCoro::Task<shared::Result<QList<domain::ProxyCheckResultModel>>>
    checkProxy(QList<domain::CheckProxyModel> entries) override
    {
        checkedProxies << entries;
        const bool fails = enter(QStringLiteral("checkProxy"));
        if (checkDelay.count() > 0)
            co_await _clock->sleep(checkDelay);
        if (fails)
            co_return shared::failure(error());
        // The prepared results are returned whatever `entries` holds; the test has to match them
        // to its proxies.
        co_return QList<domain::ProxyCheckResultModel>(checkResults);
    }
    QCoro::Task<shared::Result<QList<domain::CheckResultSpeedModel>>> checkSpeed(QList<domain::ProxyModel> proxies,
                                                                                   TypeProxyEnum protocol) override
    {
        // Both lists grow together before enter(), so the same index in `speedProxies` and
        // `speedProtocols` describes one call.
        speedProxies << proxies;
        speedProtocols << protocol;
        const bool fails = enter(QStringLiteral("checkSpeed"));
        if (checkDelay.count() > 0)
            co_await _clock->sleep(checkDelay);
        if (fails)
            co_return shared::failure(error());
        co_return QList<domain::CheckResultSpeedModel>(speedResults);
    }

    [[nodiscard]] static shared::RemoteException error()
    {
        return shared::RemoteException(shared::RemoteExceptionKind::unknown);
    }

private:
    // The order matters: onCall runs before `throwing` and `failing` are read, so it can still
    // change the outcome of the very call it is told about. A name in both throws. The exception
    // is raised inside the calling coroutine, so it is stored in the task and reaches whoever
    // awaits it.
    bool enter(const QString &name)
    {
        calls << name;
        if (onCall)
            onCall(name);
        if (throwing == name)
            throw std::runtime_error("storage broke");
        return failing.contains(name);
    }

    // A page as the server cuts it: "query" filters by value, has-more when the page is full.
    template<typename T>
    static PaginationResponseModel<T> slice(QList<T> entries, const Json &query)
    {
        // `entries` is a by-value copy, so filtering leaves the member list whole. The match is a
        // case-sensitive substring: "addr-1" among addresses(12) keeps addr-1, addr-10, addr-11
        // and addr-12.
        if (query.contains("query")) {
            const QString text = shared::toQString(query["query"]);
            entries.removeIf([&text](const T &entry) { return !entry.value.contains(text); });
        }
        // Limit and offset apply after the filter. With 250 entries and the default limit, offsets
        // 0, 100 and 200 give 100, 100 and 50 entries, and only the last says there is no more.
        // With exactly 200, the page at offset 100 is full and still reports more; the one at 200
        // is empty and ends the list.
        const qsizetype limit = query.value("limit", 100);
        const qsizetype offset = query.value("offset", 0);
        const QList<T> page = entries.mid(offset, limit);
        return {page, page.size() == limit};
    }

    // Dereferenced only when a delay above zero is set; without delays the methods never touch the
    // clock.
    std::shared_ptr<FakeClock> _clock;
};

// Ids run upwards from `firstId`: addresses(3, 5) gives ids 5, 6 and 7 with values addr-5 to
// addr-7. A count of zero or less gives an empty list.
inline QList<AccessIpModel> addresses(qint64 count, qint64 firstId = 1)
{
    QList<AccessIpModel> list;
    for (qint64 id = firstId; id < firstId + count; ++id)
        list << AccessIpModel{.id = id, .name = QString(), .value = QStringLiteral("addr-%1").arg(id)};
    return list;
}

// Same numbering as addresses(): tagsFrom(2, 10) gives tag-10 and tag-11, both blue.
inline QList<TagsModel> tagsFrom(qint64 count, qint64 firstId = 1)
{
    QList<TagsModel> list;
    for (qint64 id = firstId; id < firstId + count; ++id)
        list << TagsModel{.id = id, .value = QStringLiteral("tag-%1").arg(id), .color = shared::TagsColor::blue};
    return list;
}

} // namespace tervane::testing
