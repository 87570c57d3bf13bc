#pragma once

#include "domain/entities/country_model.h"
#include "domain/entities/faq_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/reactive/gadget_list_model.h"
#include "shared/reactive/load_status.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>

#include <memory>

namespace tervane::domain {
class CreateTicketUseCase;
class FetchContentUseCase;
class FetchCountriesUseCase;
class FetchFAQUseCase;
} // namespace tervane::domain

namespace tervane::app {

class NetworkRequestHandler;

// The reference content shown outside the proxy lists: countries for sale, the privacy policy, the
// user agreement and the FAQ; also sends the feedback form's ticket. One per process; building it
// starts the countries and the Russian texts loading.
class DirectoryService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *countriesList READ countriesModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *faqList READ faqModel CONSTANT)
    Q_PROPERTY(QString policyContent READ policyContent NOTIFY policyContentChanged)
    Q_PROPERTY(QString agreementContent READ agreementContent NOTIFY agreementContentChanged)
public:
    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::FetchFAQUseCase> fetchFAQUseCase;
        std::shared_ptr<domain::CreateTicketUseCase> createTicketUseCase;
        std::shared_ptr<domain::FetchCountriesUseCase> fetchCountriesUseCase;
        std::shared_ptr<domain::FetchContentUseCase> fetchContentUseCase;
    };

    explicit DirectoryService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases,
                              QObject *parent = nullptr);
    ~DirectoryService() override;

    [[nodiscard]] const QList<domain::CountryModel> &countriesList() const { return _countries.items(); }
    [[nodiscard]] const QList<domain::FAQModel> &faqList() const { return _faq.items(); }
    [[nodiscard]] shared::ListModel<domain::CountryModel> *countriesModel() { return &_countries; }
    [[nodiscard]] shared::ListModel<domain::FAQModel> *faqModel() { return &_faq; }
    [[nodiscard]] QString policyContent() const { return _policyContent; }
    [[nodiscard]] QString agreementContent() const { return _agreementContent; }
    // The FAQ of the language last asked for: loading, failed or loaded (a failed one is not an
    // FAQ without entries).
    [[nodiscard]] const shared::LoadStatus &faqStatus() const { return _faqStatus; }
    // The countries: a failed load is not a world without countries.
    [[nodiscard]] const shared::LoadStatus &countriesStatus() const { return _countriesStatus; }
    // Each text in the language shown: failed only while no text of that language is kept.
    [[nodiscard]] const shared::LoadStatus &policyStatus() const { return _policyTexts.status; }
    [[nodiscard]] const shared::LoadStatus &agreementStatus() const { return _agreementTexts.status; }

    // The start-up load: countries, and the policy and agreement in Russian, together.
    QCoro::Task<> init();
    QCoro::Task<bool> fetchCountries();
    // The texts are kept per language and the one shown is that of the language last asked for
    // (at once when it is kept already): the start-up Russian answer landing after the user's
    // language never replaces its text.
    QCoro::Task<> fetchPolicy(QString lang);
    QCoro::Task<> fetchAgreement(QString lang);
    // An answer for another language than the one last asked for is dropped (false).
    QCoro::Task<bool> fetchFAQ(QString lang);
    // True when a ticket came back.
    QCoro::Task<bool> createTicket(QString title, QString text, shared::SupportDepartmentType department);

Q_SIGNALS:
    void policyContentChanged();
    void agreementContentChanged();
    void faqStatusChanged();
    void countriesStatusChanged();
    // The policy's or the agreement's status.
    void documentsStatusChanged();

private:
    // One legal text in every language loaded so far, the language shown and how its load went.
    struct LocalizedText {
        QHash<QString, QString> byLanguage;
        QString shownLanguage;
        shared::LoadStatus status;
    };
    QCoro::Task<> fetchText(QString key, QString lang, LocalizedText DirectoryService::*text,
                            QString DirectoryService::*shown, void (DirectoryService::*changed)());
    void show(const QString &content, QString DirectoryService::*shown, void (DirectoryService::*changed)());

    std::shared_ptr<NetworkRequestHandler> _requests;
    UseCases _useCases;
    shared::ListModel<domain::CountryModel> _countries;
    shared::ListModel<domain::FAQModel> _faq;
    QString _policyContent;
    QString _agreementContent;
    LocalizedText _policyTexts;
    LocalizedText _agreementTexts;
    shared::LoadStatus _faqStatus;
    shared::LoadStatus _countriesStatus;
};

} // namespace tervane::app
