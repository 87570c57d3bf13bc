#pragma once

#include "feature_billing/domain/entities/billing_models.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tervane::app {

// The billing screens' texts and choices that depend on state, so the views only place them.
// Texts take the view's language ("ru" or "en"): a binding that passes it is re-evaluated when
// the language changes.
class BillingFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Referral links are told apart by the build's control panel host unless told otherwise.
    // Payment pictures resolve through the balance store, which follows the server in force.
    explicit BillingFormat(QObject *parent = nullptr);
    explicit BillingFormat(QString controlPanelHost, QObject *parent = nullptr);
    static BillingFormat *create(QQmlEngine *, QJSEngine *) { return new BillingFormat(); }

    // What the amount field keeps of an edit: the leading digits, at most one "." or ",", and the
    // digits after it; everything from the first other character on is dropped ("12.5.3" -> "12.5",
    // "abc12" -> "").
    Q_INVOKABLE [[nodiscard]] static QString filterAmount(const QString &text);

    // "From" line of an operation: "dd.MM.yyyy HH:mm"; a date with a zone is shown in UTC, one
    // without as written; unreadable dates show nothing.
    Q_INVOKABLE [[nodiscard]] static QString operationDate(const QString &payDate);

    // A payment system's method names in the language, falling back to the other language's name
    // where one is empty, joined with ", ".
    Q_INVOKABLE [[nodiscard]] static QString methodsSummary(const tervane::billing::PaymentModel &system,
                                                            const QString &language);
    // A method's name in the language, without fallback.
    Q_INVOKABLE [[nodiscard]] static QString methodName(const tervane::billing::PaymentMethodModel &method,
                                                        const QString &language);
    // A method's description in the language, else the other language's.
    Q_INVOKABLE [[nodiscard]] static QString methodDescription(const tervane::billing::PaymentMethodModel &method,
                                                               const QString &language);
    Q_INVOKABLE [[nodiscard]] static QString systemLogoPath(const tervane::billing::PaymentModel &system);
    Q_INVOKABLE [[nodiscard]] static QString methodIconPath(const tervane::billing::PaymentMethodModel &method);

    // The referral links worth sharing: all but those on the control panel's own host, in order.
    Q_INVOKABLE [[nodiscard]] QStringList shownReferralLinks(const QStringList &links) const;
    // The note under the links: where the referral parameters can be added.
    Q_INVOKABLE [[nodiscard]] QString referralHelp(const QString &language) const;
    // The note under the coupons: the discount a coupon gives.
    Q_INVOKABLE [[nodiscard]] static QString couponNote(qint64 couponPercent, const QString &language);
    // The coupon rows: one per coupon ({text, create, copy}), "+" on the last one when a coupon may
    // be created; with none yet and creation allowed, one empty row with "+" and nothing to copy.
    Q_INVOKABLE [[nodiscard]] static QVariantList couponRows(const QStringList &coupons, bool canCreate);

private:
    QString _controlPanelHost;
};

} // namespace tervane::app
