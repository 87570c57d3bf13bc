#pragma once

#include "app/logic/settings/settings_bloks.h"
#include "app/logic/tickets/ticket_ui_mode.h"
#include "domain/entities/faq_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_model.h"
#include "domain/entities/user_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/reactive/gadget_list_model.h"
#include "testing/fake_stores/fake_navigation.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tervane::testing {

// The members of the tickets store that the support views read and call, with the same names and
// types; a test sets them and publishes, and reads the calls back.
class FakeTicketsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::app::ticket_ui::TicketUiMode mode MEMBER mode NOTIFY changed)
    Q_PROPERTY(tervane::shared::SupportDepartmentType selectedDepartment MEMBER selectedDepartment NOTIFY changed)
    Q_PROPERTY(tervane::domain::TicketModel selectedTicket MEMBER selectedTicket NOTIFY changed)
    Q_PROPERTY(QAbstractListModel *selectedTicketMessages READ messagesModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *tickets READ ticketsModel CONSTANT)
    Q_PROPERTY(QString searchControllerText MEMBER searchControllerText NOTIFY changed)
    Q_PROPERTY(QString titleControllerText MEMBER titleControllerText NOTIFY changed)
    Q_PROPERTY(QString messageControllerText MEMBER messageControllerText NOTIFY changed)
    Q_PROPERTY(QString replyControllerText MEMBER replyControllerText NOTIFY changed)
    Q_PROPERTY(bool isLoadingCreateTicket MEMBER isLoadingCreateTicket NOTIFY changed)
    Q_PROPERTY(bool isLoadingMessages MEMBER isLoadingMessages NOTIFY changed)
    Q_PROPERTY(bool isSendingReply MEMBER isSendingReply NOTIFY changed)
    Q_PROPERTY(bool isLoadingMoreMessages MEMBER isLoadingMoreMessages NOTIFY changed)
    Q_PROPERTY(bool isLoadingMoreTickets MEMBER isLoadingMoreTickets NOTIFY changed)
    Q_PROPERTY(bool isInitTickets MEMBER isInitTickets NOTIFY changed)
    Q_PROPERTY(bool isTicketsLoadFailed MEMBER isTicketsLoadFailed NOTIFY changed)
public:
    // Starts on a new ticket for the support department with nothing loading; a test that needs
    // another state sets it before the view loads, or publishes afterwards.
    app::TicketUiMode mode = app::TicketUiMode::create;
    shared::SupportDepartmentType selectedDepartment = shared::SupportDepartmentType::support;
    domain::TicketModel selectedTicket;
    // Held by value, so the models live exactly as long as the fake. QML gets plain pointers to
    // them, and the fake must outlive the view that shows them.
    shared::ListModel<domain::MessageModel> messages;
    shared::ListModel<domain::TicketModel> tickets;
    // A write from QML through a MEMBER property emits changed() by itself when the value differs.
    // A write from C++ goes straight to the field and stays unseen until publish().
    QString searchControllerText;
    QString titleControllerText;
    QString messageControllerText;
    QString replyControllerText;
    // No call below touches these flags: sendReply() leaves isSendingReply as it was, so a test
    // that wants the busy state sets the flag and publishes.
    bool isLoadingCreateTicket = false;
    bool isLoadingMessages = false;
    bool isSendingReply = false;
    bool isLoadingMoreMessages = false;
    bool isLoadingMoreTickets = false;
    bool isInitTickets = false;
    bool isTicketsLoadFailed = false;

    // "moreTickets", "retryTickets", "openTicket:<id>", "moreMessages", "sendReply", "createTicket:<language>",
    // "department:<value>", "clearSearch".
    QStringList calls;

    // All properties except the CONSTANT ones share this signal, so one call after several writes
    // is enough.
    void publish() { Q_EMIT changed(); }
    // The address never changes, which is why the property can be CONSTANT; only the rows behind
    // it do.
    [[nodiscard]] QAbstractListModel *messagesModel() { return &messages; }
    [[nodiscard]] QAbstractListModel *ticketsModel() { return &tickets; }
    // Counts whole entries, not beginnings: after "openTicket:7", count("openTicket") is 0 and
    // count("openTicket:7") is 1.
    [[nodiscard]] int count(const QString &call) const { return int(calls.count(call)); }

    // Recorded as "moreTickets", not under the method's own name. No rows are added; a test that
    // wants a further page puts it into `tickets` itself.
    Q_INVOKABLE void loadTickets() { calls << QStringLiteral("moreTickets"); }
    Q_INVOKABLE void retryTickets() { calls << QStringLiteral("retryTickets"); }
    // Keeps only the id, so a ticket with id 7 leaves "openTicket:7". Neither selectedTicket nor
    // mode changes; a test sets them to show the opened ticket.
    Q_INVOKABLE void openTicket(const tervane::domain::TicketModel &ticket)
    {
        calls << QStringLiteral("openTicket:%1").arg(ticket.id);
    }
    Q_INVOKABLE void loadMoreMessages() { calls << QStringLiteral("moreMessages"); }
    Q_INVOKABLE void sendReply() { calls << QStringLiteral("sendReply"); }
    Q_INVOKABLE void createTicket(const QString &language) { calls << QStringLiteral("createTicket:") + language; }
    // The field is set before publish(), because bindings read it again while the signal is being
    // emitted. The log holds the enum's number, and choosing the same department twice is recorded
    // and published twice.
    Q_INVOKABLE void changeDepartment(tervane::shared::SupportDepartmentType department)
    {
        calls << QStringLiteral("department:%1").arg(int(department));
        selectedDepartment = department;
        publish();
    }
    Q_INVOKABLE void clearSearch()
    {
        // Recorded first, then applied: the C++ clear() emits nothing, so the search field would
        // keep its old text without the publish().
        calls << QStringLiteral("clearSearch");
        searchControllerText.clear();
        publish();
    }

Q_SIGNALS:
    void changed();
};

// The directory store's FAQ and feedback members.
class FakeDirectoryStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *faqList READ faqModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *findFaqList READ findModel CONSTANT)
    Q_PROPERTY(QString faqTextController MEMBER faqTextController NOTIFY changed)
    Q_PROPERTY(bool isLoadingDirectory MEMBER isLoadingDirectory NOTIFY changed)
    Q_PROPERTY(QString faqSearchText MEMBER faqSearchText NOTIFY changed)
    Q_PROPERTY(QString feedbackText MEMBER feedbackText NOTIFY changed)
    Q_PROPERTY(tervane::shared::SupportDepartmentType selectedFeedbackDepartment MEMBER selectedFeedbackDepartment
                   NOTIFY changed)
    Q_PROPERTY(bool isLoadingCreateTicket MEMBER isLoadingCreateTicket NOTIFY changed)
public:
    // The test fills `faq`; `found` holds the result of the last searchAnswer() and starts empty.
    shared::ListModel<domain::FAQModel> faq;
    shared::ListModel<domain::FAQModel> found;
    QString faqTextController;
    bool isLoadingDirectory = false;
    QString faqSearchText;
    QString feedbackText;
    shared::SupportDepartmentType selectedFeedbackDepartment = shared::SupportDepartmentType::support;
    bool isLoadingCreateTicket = false;

    // "setFaqText:<text>", "search:<text>", "subject:<value>", "resetFeedback", "sendFeedback",
    // "openChat:<email>".
    QStringList calls;

    void publish() { Q_EMIT changed(); }
    [[nodiscard]] QAbstractListModel *faqModel() { return &faq; }
    [[nodiscard]] QAbstractListModel *findModel() { return &found; }

    // Stores the text but does not search: findFaqList stays as it is until searchAnswer() is
    // called.
    Q_INVOKABLE void setFaqText(const QString &text)
    {
        calls << QStringLiteral("setFaqText:") + text;
        faqTextController = text;
        publish();
    }
    // Like the store: entries whose question holds the text, ignoring case.
    Q_INVOKABLE void searchAnswer(const QString &text)
    {
        calls << QStringLiteral("search:") + text;
        QList<domain::FAQModel> hits;
        for (const auto &entry : faq.items()) {
            // QString::contains() is true for an empty text, so without the first check an empty
            // search would list every entry instead of none. With "vpn", a question such as "What
            // is a VPN?" is a hit.
            if (!text.isEmpty() && entry.titleQustion.contains(text, Qt::CaseInsensitive))
                hits << entry;
        }
        // Passed on even when there are no hits, so results of an earlier search do not stay on
        // screen. No publish() is needed, as the views hear of new rows from the model.
        found.setItems(hits);
    }
    // Logged as "subject:" plus the enum's number, which keeps it apart from the "department:"
    // entries of the tickets fake.
    Q_INVOKABLE void changeFeedbackDepartment(tervane::shared::SupportDepartmentType department)
    {
        calls << QStringLiteral("subject:%1").arg(int(department));
        selectedFeedbackDepartment = department;
        publish();
    }
    // Only recorded: feedbackText and selectedFeedbackDepartment keep their values, so a test
    // checks the call and not emptied fields.
    Q_INVOKABLE void resetFeedback() { calls << QStringLiteral("resetFeedback"); }
    Q_INVOKABLE void sendFeedback() { calls << QStringLiteral("sendFeedback"); }
    Q_INVOKABLE void openChatScreen(const QString &email) { calls << QStringLiteral("openChat:") + email; }

Q_SIGNALS:
    void changed();
};

// The settings store's members the FAQ and the phone chat read and call.
class FakeSupportSettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGuest MEMBER isGuest NOTIFY changed)
    Q_PROPERTY(tervane::domain::UserModel user MEMBER user NOTIFY changed)
public:
    // A signed-in user by default; a test of the guest's view sets this to true and publishes.
    bool isGuest = false;
    domain::UserModel user;
    // "block:<location>:<value>".
    QStringList calls;

    void publish() { Q_EMIT changed(); }

    // Opens nothing and only notes the request: location "/faq" with a block whose enum value is 3
    // gives "block:/faq:3".
    Q_INVOKABLE void openSelectedBlocks(const QString &contextLocation, tervane::app::settings_bloks::SettingsBloks block)
    {
        calls << QStringLiteral("block:%1:%2").arg(contextLocation).arg(int(block));
    }

Q_SIGNALS:
    void changed();
};

} // namespace tervane::testing
