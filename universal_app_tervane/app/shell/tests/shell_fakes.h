#pragma once

// Repositories in memory for the shell's services: each answers from its fields and records what
// it was asked; anything a test does not prepare fails loudly.

#include "domain/repositories/directory_repository.h"
#include "domain/repositories/locale_repository.h"
#include "domain/repositories/settings_repository.h"
#include "domain/repositories/tickets_repository.h"
#include "testing/support/fake_clock.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <chrono>

#include <stdexcept>

namespace tervane::testing {

template<typename T>
QCoro::Task<shared::Result<T>> notPrepared()
{
    throw std::logic_error("the test did not prepare this call");
    co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::unknown));
}

class FakeDirectoryRepository final : public domain::DirectoryRepository {
public:
    shared::Result<QList<domain::CountryModel>> countries = QList<domain::CountryModel>{};
    // Answer per key ("policy", "agreement"): the content is "<key>:<language>".
    std::optional<shared::RemoteException> contentFailure;
    QStringList contentRequests;
    int countryRequests = 0;
    // With a clock, an answer in a language listed here waits this long on it first.
    FakeClock *clock = nullptr;
    QHash<QString, std::chrono::milliseconds> contentDelays;

    QCoro::Task<shared::Result<QList<domain::CountryModel>>> fetchCountries() override
    {
        ++countryRequests;
        auto answer = countries; // g++ 12 moves a member out of a co_return
        co_return answer;
    }
    QCoro::Task<shared::Result<domain::ContentModel>> fetchContent(QString key, QString language) override
    {
        contentRequests << key + u':' + language;
        if (clock != nullptr && contentDelays.contains(language))
            co_await clock->sleep(contentDelays.value(language));
        if (contentFailure)
            co_return shared::failure(*contentFailure);
        co_return domain::ContentModel{key + u':' + language};
    }
};

class FakeLocaleRepository final : public domain::LocaleRepository {
public:
    QString stored;
    QStringList updates;
    std::pair<bool, bool> darkMode{false, false};

    QCoro::Task<QString> fetchLocalization() override
    {
        QString answer = stored;
        co_return answer;
    }
    QCoro::Task<> updateLocalization(QString languageCode) override
    {
        updates << languageCode;
        stored = languageCode;
        co_return;
    }
    QCoro::Task<std::pair<bool, bool>> fetchIsDarkMode() override
    {
        auto answer = darkMode;
        co_return answer;
    }
};

// The settings endpoints as the shell tests need them: the FAQ answers; the account's own calls are
// unprepared (or fail as a server that is down). Named apart from the settings tests' full fake.
class FaqOnlySettingsRepository final : public domain::SettingsRepository {
public:
    shared::Result<QList<domain::FAQModel>> faq = QList<domain::FAQModel>{};
    QList<shared::Json> faqQueries;
    // The account's own calls answer as a server that is down instead of failing the test (the
    // main screens ask for them as soon as they open).
    bool unpreparedCallsFail = false;

    QCoro::Task<shared::Result<QList<domain::FAQModel>>> fetchFAQ(domain::QueryMap query) override
    {
        faqQueries << query;
        auto answer = faq;
        co_return answer;
    }
    QCoro::Task<shared::Result<domain::UserModel>> fetchUser() override { return unprepared<domain::UserModel>(); }
    QCoro::Task<shared::Result<domain::SettingsModel>> fetchSettingsUser() override
    {
        return unprepared<domain::SettingsModel>();
    }
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::TagsModel>>> fetchTags(domain::QueryMap) override
    {
        return unprepared<domain::PaginationResponseModel<domain::TagsModel>>();
    }
    QCoro::Task<shared::Result<bool>> createTags(domain::BodyMap) override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<bool>> deleteTags(qint64) override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::AccessIpModel>>>
    fetchAccessIp(domain::QueryMap) override
    {
        return unprepared<domain::PaginationResponseModel<domain::AccessIpModel>>();
    }
    QCoro::Task<shared::Result<bool>> createAccessIp(domain::BodyMap) override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<bool>> deleteAccessIp(qint64) override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<bool>> updatePassword(domain::BodyMap) override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<bool>> deleteAccount() override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<QString>> fetchProtocol() override { return unprepared<QString>(); }
    QCoro::Task<shared::Result<bool>> changeProtokol(QString) override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<bool>> fetchFlagPushNotification() override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool) override { return unprepared<bool>(); }
    QCoro::Task<shared::Result<QList<domain::ProxyCheckResultModel>>> checkProxy(QList<domain::CheckProxyModel>) override
    {
        return unprepared<QList<domain::ProxyCheckResultModel>>();
    }
    QCoro::Task<shared::Result<QList<domain::CheckResultSpeedModel>>> checkSpeed(QList<domain::ProxyModel>,
                                                                                  shared::TypeProxyEnum) override
    {
        return unprepared<QList<domain::CheckResultSpeedModel>>();
    }

private:
    template<typename T>
    QCoro::Task<shared::Result<T>> unprepared()
    {
        if (unpreparedCallsFail)
            return failed<T>();
        return notPrepared<T>();
    }
    template<typename T>
    static QCoro::Task<shared::Result<T>> failed()
    {
        co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
    }
};

// Answers the creation of a ticket only.
class FakeTicketsRepository final : public domain::TicketsRepository {
public:
    bool fail = false;
    QList<domain::CreateTicketModel> created;

    QCoro::Task<shared::Result<domain::TicketModel>> createTicket(domain::CreateTicketModel ticket) override
    {
        created << ticket;
        if (fail)
            co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::timeout));
        domain::TicketModel answer;
        answer.id = created.size();
        answer.name = ticket.name;
        co_return answer;
    }
    QCoro::Task<shared::Result<domain::TicketListModel>> fetchTickets(domain::QueryMap) override
    {
        return notPrepared<domain::TicketListModel>();
    }
    QCoro::Task<shared::Result<bool>> createTicketMessage(qint64, domain::CreateTicketMessageModel) override
    {
        return notPrepared<bool>();
    }
    QCoro::Task<shared::Result<QList<domain::MessageModel>>> fetchTicketMessages(qint64, qint64, qint64) override
    {
        return notPrepared<QList<domain::MessageModel>>();
    }
    QCoro::Task<shared::Result<bool>> markTicketMessagesViewed(qint64, qint64) override { return notPrepared<bool>(); }
};

} // namespace tervane::testing
