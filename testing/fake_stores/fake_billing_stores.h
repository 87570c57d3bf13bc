#pragma once

#include "app/navigation/snack_bar_type.h"
#include "feature_billing/domain/entities/billing_models.h"
#include "testing/fake_stores/fake_balance_store.h"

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

    Q_INVOKABLE void copy(const QString &value) { calls << QStringLiteral("copy:") + value; }
    // Like the real store, creation runs until the test ends it.
    Q_INVOKABLE void createCoupon()
    {
        calls << QStringLiteral("createCoupon");
        isCreatingCoupon = true;
        publish();
    }

Q_SIGNALS:
    void changed();
};

// The navigation the billing screens use: pops, nested pushes, snack bars and sheets, recorded.
class FakeBillingNavigation : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    QQmlComponent *lastSheet = nullptr;
    QVariantMap lastSheetProperties;

    Q_INVOKABLE void pop() { calls << QStringLiteral("pop"); }
    Q_INVOKABLE void pushNested(const QString &location, const QString &path, const QString &prefix)
    {
        calls << QStringLiteral("pushNested:%1:%2:%3").arg(location, path, prefix);
    }
    Q_INVOKABLE void showSnackBar(const QString &text, int seconds, tervane::app::snack_bar::SnackBarType type)
    {
        calls << QStringLiteral("snackBar:%1:%2:%3").arg(text).arg(seconds).arg(static_cast<int>(type));
    }
    Q_INVOKABLE int showBottomSheet(QQmlComponent *component, const QVariantMap &properties = {})
    {
        calls << QStringLiteral("showBottomSheet");
        lastSheet = component;
        lastSheetProperties = properties;
        return 1;
    }
};

} // namespace tervane::testing
