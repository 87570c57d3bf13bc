/*
 * Stands in for the balance state in view tests: the views bind to its properties, and their calls
 * land in the calls list. Most actions record first, then change the state, then emit the one
 * changed() signal all properties share. Loading, retrying and paying are only recorded, so the
 * test plays the backend by filling the fields itself. A field assigned from C++ announces
 * nothing; publish() must follow before bindings read it again.
 */
#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "feature_billing/domain/entities/money.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tervane::testing {

// The members of the balance state that the balance, payment, settings and shop screens read and
// call, with the same names; set directly by a test, the calls recorded in order.
class FakeBalanceStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::billing::BalanceModel currentBalance MEMBER currentBalance NOTIFY changed)
    Q_PROPERTY(QList<tervane::billing::OperationModel> operations MEMBER operations NOTIFY changed)
    Q_PROPERTY(bool isLoadingPaginationOperations MEMBER isLoadingPaginationOperations NOTIFY changed)
    Q_PROPERTY(bool isOperationsLoadFailed MEMBER isOperationsLoadFailed NOTIFY changed)
    Q_PROPERTY(QList<tervane::billing::PaymentModel> paymentMethodsList MEMBER paymentMethodsList NOTIFY changed)
    Q_PROPERTY(tervane::billing::PaymentModel paymentSystem MEMBER paymentSystem NOTIFY changed)
    Q_PROPERTY(tervane::billing::PaymentMethodModel paymentMethod MEMBER paymentMethod NOTIFY changed)
    Q_PROPERTY(QList<tervane::billing::PaymentMethodModel> findPaymentSystemList MEMBER findPaymentSystemList NOTIFY
                   changed)
    Q_PROPERTY(QString fintpaymentSystemController MEMBER fintpaymentSystemController NOTIFY changed)
    Q_PROPERTY(bool isLoadingPayment MEMBER isLoadingPayment NOTIFY changed)
    Q_PROPERTY(QString amountControllerText READ amountControllerText WRITE setAmountControllerText NOTIFY changed)
    Q_PROPERTY(QString findPaymentSystemControllerText READ findPaymentSystemControllerText WRITE
                   setFindPaymentSystemControllerText NOTIFY changed)
public:
    billing::BalanceModel currentBalance;
    QList<billing::OperationModel> operations;
    bool isLoadingPaginationOperations = false;
    bool isOperationsLoadFailed = false;
    QList<billing::PaymentModel> paymentMethodsList;
    billing::PaymentModel paymentSystem;
    billing::PaymentMethodModel paymentMethod;
    QList<billing::PaymentMethodModel> findPaymentSystemList;
    QString fintpaymentSystemController;
    bool isLoadingPayment = false;
    // These two back the properties with accessors instead of MEMBER, so that a write from a view
    // passes through a setter and is recorded.
    QString amount;
    QString search;
    // "moreOperations", "retryOperations", "amount:<text>", "searchText:<text>", "changePaymentSystem:<name>",
    // "changePaymentMethod:<id>", "resetPaymentMethod", "searchPaymentSystem:<query>",
    // "setFindPaymentSystemText:<text>", "payment:<language>".
    QStringList calls;

    void publish() { Q_EMIT changed(); }
    void setBalance(qint64 hundredths)
    {
        // The amount is in hundredths, so 1250 stands for 12.50. This is a test's shortcut and
        // leaves no entry in calls.
        currentBalance.balance = billing::Money::fromHundredths(hundredths);
        publish();
    }

    [[nodiscard]] QString amountControllerText() const { return amount; }
    void setAmountControllerText(const QString &text)
    {
        // The old value is not compared: writing the same text twice gives two records and two
        // signals.
        calls << QStringLiteral("amount:") + text;
        amount = text;
        publish();
    }
    [[nodiscard]] QString findPaymentSystemControllerText() const { return search; }
    void setFindPaymentSystemControllerText(const QString &text)
    {
        calls << QStringLiteral("searchText:") + text;
        search = text;
        publish();
    }

    // Neither of these touches operations or the loading and failure flags. A test that wants the
    // next page appends it, sets the flags and calls publish().
    Q_INVOKABLE void loadOperations() { calls << QStringLiteral("moreOperations"); }
    Q_INVOKABLE void retryOperations() { calls << QStringLiteral("retryOperations"); }
    Q_INVOKABLE void changePaymentSystem(const tervane::billing::PaymentModel &value)
    {
        calls << QStringLiteral("changePaymentSystem:") + value.name;
        // Only the system is replaced. The chosen method and the earlier search results stay until
        // their own calls change them.
        paymentSystem = value;
        publish();
    }
    Q_INVOKABLE void changePaymentMethod(const tervane::billing::PaymentMethodModel &value)
    {
        // The method is recorded by its id, while the system above is recorded by its name.
        calls << QStringLiteral("changePaymentMethod:%1").arg(value.id);
        paymentMethod = value;
        publish();
    }
    Q_INVOKABLE void resetPaymentMethod()
    {
        calls << QStringLiteral("resetPaymentMethod");
        // A default-constructed method stands for no choice; the payment system stays selected.
        paymentMethod = {};
        publish();
    }
    // The real store's rule, enough for the list the view shows.
    Q_INVOKABLE void searchPaymentSystem(const QString &query)
    {
        calls << QStringLiteral("searchPaymentSystem:") + query;
        // Clearing comes first, so an empty query, or one without a match, leaves an empty list.
        // Only the methods of the current paymentSystem are searched. The query may stand anywhere
        // in either name and in any case: "is" finds a method named "Visa".
        findPaymentSystemList.clear();
        for (const auto &method : paymentSystem.methods) {
            if (!query.isEmpty() && (method.nameEn.contains(query, Qt::CaseInsensitive)
                                     || method.nameRu.contains(query, Qt::CaseInsensitive)))
                findPaymentSystemList << method;
        }
        publish();
    }
    Q_INVOKABLE void setFindPaymentSystemText(const QString &text)
    {
        calls << QStringLiteral("setFindPaymentSystemText:") + text;
        // This is a different field from search, which setFindPaymentSystemControllerText()
        // writes; neither call updates the other.
        fintpaymentSystemController = text;
        publish();
    }
    // isLoadingPayment is not raised here; a test that needs the busy state sets it and calls
    // publish().
    Q_INVOKABLE void payment(const QString &language) { calls << QStringLiteral("payment:") + language; }

Q_SIGNALS:
    void changed();
};

} // namespace tervane::testing
