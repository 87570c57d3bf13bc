#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "shared/reactive/load_status.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

class PartnerProgramService;

// The partner programme screen's state: the service's figures and coupons, the loading and
// coupon-creation flags, and the "copied" mark of the value last put on the clipboard, which
// clears two seconds after that copy. Starts loading as soon as it is built.
class PartnerProgramStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::billing::PartnerProgramInfoModel info READ info NOTIFY infoChanged)
    Q_PROPERTY(QStringList coupons READ coupons NOTIFY couponsChanged)
    Q_PROPERTY(bool canCreateCoupon READ canCreateCoupon NOTIFY canCreateCouponChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // Both the figures and the coupons arrived: the page shows them.
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY loadStatusChanged)
    // The figures or the coupons failed to load: the page shows the error with a retry, no values.
    Q_PROPERTY(bool isLoadFailed READ isLoadFailed NOTIFY loadStatusChanged)
    Q_PROPERTY(bool isCreatingCoupon READ isCreatingCoupon NOTIFY isCreatingCouponChanged)
    Q_PROPERTY(QString copiedValue READ copiedValue NOTIFY copiedValueChanged)
public:
    // Puts plain text on the system clipboard.
    using ClipboardWriter = std::function<void(const QString &text)>;
    static constexpr std::chrono::milliseconds copiedMarkDuration{2000};

    PartnerProgramStore(PartnerProgramService *service, std::shared_ptr<shared::Clock> clock,
                        ClipboardWriter writeClipboard, QObject *parent = nullptr);
    ~PartnerProgramStore() override;

    [[nodiscard]] const billing::PartnerProgramInfoModel &info() const { return _info; }
    [[nodiscard]] const QStringList &coupons() const { return _coupons; }
    [[nodiscard]] bool canCreateCoupon() const { return _canCreateCoupon; }
    [[nodiscard]] bool isLoading() const { return _isLoading; }
    [[nodiscard]] bool isLoaded() const { return _infoStatus.isLoaded && _couponsStatus.isLoaded; }
    [[nodiscard]] bool isLoadFailed() const { return _infoStatus.isFailed || _couponsStatus.isFailed; }
    [[nodiscard]] bool isCreatingCoupon() const { return _isCreatingCoupon; }
    [[nodiscard]] QString copiedValue() const { return _copiedValue; }

    QCoro::Task<> fetch();
    // Every action a view calls is a Q_INVOKABLE that starts the work without waiting; C++ that
    // needs the outcome awaits the same name with "Async".

    // Both loads again, as Retry asks; nothing while a load runs.
    Q_INVOKABLE void retry();
    QCoro::Task<> retryAsync();
    // What the page opened now shows: the loads again when one of them failed.
    Q_INVOKABLE void reloadFailed();
    // Does nothing while a creation runs.
    Q_INVOKABLE void createCoupon();
    QCoro::Task<> createCouponAsync();
    Q_INVOKABLE void copy(const QString &value);
    QCoro::Task<> copyAsync(QString value);
    void dispose();
    [[nodiscard]] QString toString() const;

Q_SIGNALS:
    void infoChanged();
    void couponsChanged();
    void canCreateCouponChanged();
    void isLoadingChanged();
    void loadStatusChanged();
    void isCreatingCouponChanged();
    void copiedValueChanged();

private:
    struct Mirror {
        billing::PartnerProgramInfoModel info;
        QStringList coupons;
        bool canCreateCoupon = false;
        shared::LoadStatus infoStatus;
        shared::LoadStatus couponsStatus;
        bool operator==(const Mirror &) const = default;
    };
    void apply(const Mirror &mirror);
    void setIsLoading(bool value);
    void setIsCreatingCoupon(bool value);
    void setCopiedValue(const QString &value);

    QPointer<PartnerProgramService> _service;
    std::shared_ptr<shared::Clock> _clock;
    ClipboardWriter _writeClipboard;
    billing::PartnerProgramInfoModel _info;
    QStringList _coupons;
    bool _canCreateCoupon = false;
    bool _isLoading = false;
    shared::LoadStatus _infoStatus;
    shared::LoadStatus _couponsStatus;
    bool _isCreatingCoupon = false;
    QString _copiedValue;
    shared::ReactionDisposer _disposer;
};

} // namespace tervane::app
