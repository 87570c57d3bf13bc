/*
 * Holds the partner screen's state as plain fields that a test fills and announces with publish(),
 * and keeps the screen's calls in order. Nothing is copied to a clipboard or created for real.
 */
#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "testing/fake_stores/fake_balance_store.h"
#include "testing/fake_stores/fake_navigation.h"

#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tervane::testing {

// The partner programme state the partner screen reads and calls.
class FakePartnerProgramStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::billing::PartnerProgramInfoModel info MEMBER info NOTIFY changed)
    Q_PROPERTY(QStringList coupons MEMBER coupons NOTIFY changed)
    Q_PROPERTY(bool canCreateCoupon MEMBER canCreateCoupon NOTIFY changed)
    Q_PROPERTY(bool isLoading MEMBER isLoading NOTIFY changed)
    Q_PROPERTY(bool isCreatingCoupon MEMBER isCreatingCoupon NOTIFY changed)
    Q_PROPERTY(QString copiedValue MEMBER copiedValue NOTIFY changed)
public:
    billing::PartnerProgramInfoModel info;
    QStringList coupons;
    bool canCreateCoupon = false;
    bool isLoading = false;
    bool isCreatingCoupon = false;
    QString copiedValue;
    // "copy:<value>", "createCoupon".
    QStringList calls;

    void publish() { Q_EMIT changed(); }

    // copiedValue is left as it was, so a test that checks the copied state sets it and calls
    // publish().
    Q_INVOKABLE void copy(const QString &value) { calls << QStringLiteral("copy:") + value; }
    // Like the real store, creation runs until the test ends it.
    Q_INVOKABLE void createCoupon()
    {
        calls << QStringLiteral("createCoupon");
        // No method here lowers the flag again. To end the creation, a test sets it to false, adds
        // to coupons if it succeeded, and calls publish().
        isCreatingCoupon = true;
        publish();
    }

Q_SIGNALS:
    void changed();
};

} // namespace tervane::testing
