#pragma once

#include "domain/entities/faq_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/gadget_list_model.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

class DirectoryService;
class LocaleService;
class NavigationService;

// The root store of the reference content: mirrors DirectoryService for the views, loads the FAQ
// and the texts in the current language, searches the FAQ and keeps the feedback form.
class DirectoryStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *countriesList READ countriesList CONSTANT)
    Q_PROPERTY(QAbstractListModel *faqList READ faqList CONSTANT)
    Q_PROPERTY(QAbstractListModel *findFaqList READ findFaqModel CONSTANT)
    Q_PROPERTY(QString policyContent READ policyContent NOTIFY policyContentChanged)
    Q_PROPERTY(QString agreementContent READ agreementContent NOTIFY agreementContentChanged)
    Q_PROPERTY(bool isLoadingDirectory READ isLoadingDirectory NOTIFY isLoadingDirectoryChanged)
    // The FAQ failed to load: the screen shows the error with a retry, not an FAQ without entries.
    Q_PROPERTY(bool isFaqLoadFailed READ isFaqLoadFailed NOTIFY faqStatusChanged)
    Q_PROPERTY(bool isLoadingFaq READ isLoadingFaq NOTIFY faqStatusChanged)
    // The countries failed to load: their screens show the error with a retry, not an empty list.
    Q_PROPERTY(bool isCountriesLoadFailed READ isCountriesLoadFailed NOTIFY countriesStatusChanged)
    Q_PROPERTY(bool isLoadingCountries READ isLoadingCountries NOTIFY countriesStatusChanged)
    // The policy and the agreement, likewise, in the language shown.
    Q_PROPERTY(bool isPolicyLoadFailed READ isPolicyLoadFailed NOTIFY documentsStatusChanged)
    Q_PROPERTY(bool isLoadingPolicy READ isLoadingPolicy NOTIFY documentsStatusChanged)
    Q_PROPERTY(bool isAgreementLoadFailed READ isAgreementLoadFailed NOTIFY documentsStatusChanged)
    Q_PROPERTY(bool isLoadingAgreement READ isLoadingAgreement NOTIFY documentsStatusChanged)
    Q_PROPERTY(QString faqTextController READ faqTextController NOTIFY faqTextControllerChanged)
    Q_PROPERTY(tervane::shared::SupportDepartmentType selectedFeedbackDepartment READ selectedFeedbackDepartment
                   NOTIFY selectedFeedbackDepartmentChanged)
    Q_PROPERTY(bool isLoadingCreateTicket READ isLoadingCreateTicket NOTIFY isLoadingCreateTicketChanged)
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY selectLocalizationChanged)
    // The two text fields of the FAQ search and the feedback form.
    Q_PROPERTY(QString faqSearchText READ faqSearchText WRITE setFaqSearchText NOTIFY faqSearchTextChanged)
    Q_PROPERTY(QString feedbackText READ feedbackText WRITE setFeedbackText NOTIFY feedbackTextChanged)
public:
    // Opens the support chat with the user's e-mail; phones only.
    using ChatOpener = std::function<QCoro::Task<>(QString email, QString languageCode)>;

    DirectoryStore(DirectoryService *service, LocaleService *localeService, NavigationService &navigation,
                   shared::Clock &clock, ChatOpener chatOpener = {}, QObject *parent = nullptr);
    ~DirectoryStore() override;

    [[nodiscard]] QAbstractListModel *countriesList() const;
    [[nodiscard]] QAbstractListModel *faqList() const;
    [[nodiscard]] shared::ListModel<domain::FAQModel> *findFaqModel() { return &_findFaqList; }
    [[nodiscard]] const QList<domain::FAQModel> &findFaqList() const { return _findFaqList.items(); }
    [[nodiscard]] QString policyContent() const { return _policyContent; }
    [[nodiscard]] QString agreementContent() const { return _agreementContent; }
    [[nodiscard]] bool isLoadingDirectory() const { return _isLoadingDirectory; }
    [[nodiscard]] bool isFaqLoadFailed() const;
    [[nodiscard]] bool isLoadingFaq() const;
    [[nodiscard]] bool isCountriesLoadFailed() const;
    [[nodiscard]] bool isLoadingCountries() const;
    [[nodiscard]] bool isPolicyLoadFailed() const;
    [[nodiscard]] bool isLoadingPolicy() const;
    [[nodiscard]] bool isAgreementLoadFailed() const;
    [[nodiscard]] bool isLoadingAgreement() const;
    [[nodiscard]] QString faqTextController() const { return _faqTextController; }
    [[nodiscard]] shared::SupportDepartmentType selectedFeedbackDepartment() const { return _department; }
    [[nodiscard]] bool isLoadingCreateTicket() const { return _isLoadingCreateTicket; }
    [[nodiscard]] QString selectLocalization() const;
    [[nodiscard]] QString faqSearchText() const { return _faqSearchText; }
    void setFaqSearchText(const QString &text);
    [[nodiscard]] QString feedbackText() const { return _feedbackText; }
    void setFeedbackText(const QString &text);

    // Loads the FAQ, the policy and the agreement in the current language.
    QCoro::Task<> init();
    Q_INVOKABLE void setFaqText(const QString &text);
    // The FAQ again in the current language when it failed (Retry, or the screen opened after the
    // failure); nothing while it loads or once it is loaded.
    Q_INVOKABLE void retryFaq();
    QCoro::Task<> retryFaqAsync();
    // The same for the countries.
    Q_INVOKABLE void retryCountries();
    QCoro::Task<> retryCountriesAsync();
    // The same for a document: "policy" or "agreement", in the current language.
    Q_INVOKABLE void retryDocument(const QString &contentKey);
    QCoro::Task<> retryDocumentAsync(QString contentKey);
    // Entries whose question or answer holds the query, ignoring case; empty for an empty query.
    Q_INVOKABLE void searchAnswer(const QString &query);
    Q_INVOKABLE void changeFeedbackDepartment(tervane::shared::SupportDepartmentType department);
    Q_INVOKABLE void resetFeedback();
    // The signed-in session ended: its form goes (the next person never sees or sends it), and a
    // ticket still on its way reports nothing when it lands.
    void endSession();
    // Sends the feedback form as a ticket titled by its department.
    QCoro::Task<> createTicket(QString text, shared::AppLocalizations localizations);
    // The feedback screen's "Send": createTicket with the form's text in the store's language,
    // nothing for an empty text.
    Q_INVOKABLE void sendFeedback();
    // The view's call starts it without waiting; C++ that needs the outcome awaits
    // openChatScreenAsync.
    Q_INVOKABLE void openChatScreen(const QString &email);
    QCoro::Task<> openChatScreenAsync(QString email);
    // Ends the reaction; the root view calls it when it goes.
    void disposeControllers();

Q_SIGNALS:
    void policyContentChanged();
    void agreementContentChanged();
    void isLoadingDirectoryChanged();
    void faqStatusChanged();
    void countriesStatusChanged();
    void documentsStatusChanged();
    void faqTextControllerChanged();
    void selectedFeedbackDepartmentChanged();
    void isLoadingCreateTicketChanged();
    void selectLocalizationChanged();
    void faqSearchTextChanged();
    void feedbackTextChanged();

private:
    void setIsLoadingDirectory(bool value);
    void setIsLoadingCreateTicket(bool value);
    void setDepartment(shared::SupportDepartmentType value);

    QPointer<DirectoryService> _service;
    QPointer<LocaleService> _localeService;
    NavigationService &_navigation;
    shared::Clock &_clock;
    ChatOpener _chatOpener;
    shared::ListModel<domain::FAQModel> _findFaqList;
    QString _policyContent;
    QString _agreementContent;
    bool _isLoadingDirectory = false;
    QString _faqTextController;
    shared::SupportDepartmentType _department = shared::SupportDepartmentType::support;
    bool _isLoadingCreateTicket = false;
    // Moved on by endSession: a ticket sent in an earlier session changes nothing when it lands.
    quint64 _sessionGeneration = 0;
    QString _faqSearchText;
    QString _feedbackText;
    shared::ReactionDisposer _disposer;
};

} // namespace tervane::app
