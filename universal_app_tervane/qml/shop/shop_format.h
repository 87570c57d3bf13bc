#pragma once

#include "domain/entities/order_model.h"
#include "feature_billing/domain/entities/billing_models.h"
#include "feature_billing/domain/entities/money.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace tervane::shared {
class Clock;
} // namespace tervane::shared

namespace tervane::app {

// The texts and numbers the buying and orders screens derive from the price table and from
// orders, so the views only place them. Texts take the view's language ("ru" or "en"): a binding
// that passes it is re-evaluated when the language changes.
class ShopFormat : public QObject {
    Q_OBJECT
public:
    // Without a clock the system clock tells the time.
    explicit ShopFormat(std::shared_ptr<shared::Clock> clock = {}, QObject *parent = nullptr);
    ~ShopFormat() override;

    void setClock(std::shared_ptr<shared::Clock> clock);
    [[nodiscard]] std::shared_ptr<shared::Clock> clock() const { return _clock; }

    // The entries of a store's list (orders, price groups, periods) as a list the views can index.
    Q_INVOKABLE [[nodiscard]] QVariantList items(const QVariant &list) const;

    // Product types.
    Q_INVOKABLE [[nodiscard]] QString typeTitle(tervane::shared::SubscriptionType type, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString typeLocalName(tervane::shared::SubscriptionType type,
                                                    const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString typeDescription(tervane::shared::SubscriptionType type,
                                                      const QString &language) const;
    // The same text in both languages ("IPv4 Shared", "Telegram Прокси").
    Q_INVOKABLE [[nodiscard]] QString typeDisplayName(tervane::shared::SubscriptionType type) const;
    Q_INVOKABLE [[nodiscard]] QString typeIcon(tervane::shared::SubscriptionType type) const;
    // "MTProto" for MTProxy, "HTTP / SOCKS5" for the address types.
    Q_INVOKABLE [[nodiscard]] QString typeProtocols(tervane::shared::SubscriptionType type) const;
    Q_INVOKABLE [[nodiscard]] bool isMtProxy(tervane::shared::SubscriptionType type) const;
    // The placeholder group of a picker opened without a price list: up to 1000 shared IPv4.
    Q_INVOKABLE [[nodiscard]] tervane::billing::GroupeInfoSubModel placeholderGroup() const;

    // Money: "$ 12.50" for prices, "$ 12.5" (the shortest plain form) for the balance.
    Q_INVOKABLE [[nodiscard]] QString priceText(tervane::billing::Money amount) const;
    Q_INVOKABLE [[nodiscard]] QString balanceText(tervane::billing::Money balance) const;

    // The product card: the shortest period with its day word ("21 days", "21 день"; empty for a
    // group without periods) and the price of `quantity` proxies for it.
    Q_INVOKABLE [[nodiscard]] QString cardPeriodText(const tervane::billing::GroupeInfoSubModel &group,
                                                     const QString &language) const;
    Q_INVOKABLE [[nodiscard]] tervane::billing::Money cardPrice(const tervane::billing::GroupeInfoSubModel &group,
                                                                qint64 quantity) const;

    // The checkout's unit price as exact as the price list gives it ("$ 0.035", "$ 1.50"); empty
    // while it is 0.
    Q_INVOKABLE [[nodiscard]] QString unitPriceText(tervane::billing::UnitPrice price) const;
    // "Discount 15%": the percent cut to a whole number.
    Q_INVOKABLE [[nodiscard]] QString discountText(double percent, const QString &language) const;

    // The country picker's rows, one per country in the list's order: the first country with the
    // row's code ("country", its list index, or -1) and the initial shown above it ("letter": set
    // where the English name's first character differs from the previous row's).
    Q_INVOKABLE [[nodiscard]] QVariantList countryRows(const QVariantList &countries) const;

    // Orders.
    // The product an order bought, from its address kind and family.
    Q_INVOKABLE [[nodiscard]] tervane::shared::SubscriptionType orderType(qint64 ipType, qint64 ipVersion) const;
    Q_INVOKABLE [[nodiscard]] QString orderTypeName(qint64 ipType, qint64 ipVersion, const QString &language) const;
    // "dd.MM.yyyy HH:mm"; empty for a date that cannot be read.
    Q_INVOKABLE [[nodiscard]] QString orderDateText(const QString &date) const;
    // Days and hours until the end ("2 days 5 hours"); empty once it has passed and for an end
    // date that cannot be read. An order without an end date has zero left.
    Q_INVOKABLE [[nodiscard]] QString remainingText(const QString &dateEnd, const QString &language) const;
    // Whole days from the order's date to its end; empty when either date cannot be read.
    Q_INVOKABLE [[nodiscard]] QString periodDaysText(const QString &createDate, const QString &dateEnd) const;
    // "Days" / "Дней".
    Q_INVOKABLE [[nodiscard]] QString daysLabel(const QString &language) const;
    // The order's number as decimal text: a number in QML would lose ids past 2^53, an int past 2^31.
    Q_INVOKABLE [[nodiscard]] QString orderIdOf(const tervane::domain::OrderModel &order) const;
    // "ID 4711".
    Q_INVOKABLE [[nodiscard]] QString orderIdText(const QString &orderId) const;
    Q_INVOKABLE [[nodiscard]] QString copiedMessage(const QString &orderId, const QString &language) const;

    // The first character in upper case, the rest kept.
    [[nodiscard]] static QString upperFirst(const QString &text);

private:
    std::shared_ptr<shared::Clock> _clock;
};

} // namespace tervane::app
