#include "app/logic/billing/subscription_pricing.h"

#include <algorithm>
#include <array>

namespace tervane::app::subscription_pricing {

using billing::GroupeInfoSubModel;
using billing::Money;
using shared::Json;

std::optional<billing::UnitPrice> unitPrice(const GroupeInfoSubModel &group, qint64 period, qint64 quantity)
{
    for (const billing::PricesModel &point : group.prices) {
        if (point.period != period || point.quantity.isEmpty())
            continue;
        if (point.quantity.first() <= quantity && quantity <= point.quantity.last())
            return point.periodPrice;
    }
    return std::nullopt;
}

Money bandAmount(const GroupeInfoSubModel &group, qint64 period, qint64 quantity)
{
    // The exact unit price times the quantity; only the total is rounded.
    const std::optional<billing::UnitPrice> price = unitPrice(group, period, quantity);
    return price ? price->times(quantity) : Money();
}

qint64 quantityMinimum(const GroupeInfoSubModel &group)
{
    std::optional<qint64> minimum;
    for (const billing::PricesModel &point : group.prices) {
        if (point.quantity.isEmpty())
            continue;
        minimum = minimum ? std::min(*minimum, point.quantity.first()) : point.quantity.first();
    }
    return minimum.value_or(1);
}

QList<qint64> quantityOptions(const GroupeInfoSubModel &group)
{
    static constexpr std::array<qint64, 6> chips{50, 100, 250, 500, 1000, 2000};
    const qint64 minimum = quantityMinimum(group);
    const qint64 maximum = group.maxQuantity;
    QList<qint64> options;
    for (const qint64 chip : chips) {
        if (chip >= minimum && chip <= maximum)
            options.append(chip);
    }
    if (!options.contains(maximum))
        options.append(maximum);
    std::sort(options.begin(), options.end());
    return options;
}

Json orderItem(shared::SubscriptionType type, const OrderChoice &choice, const std::optional<QString> &coupon)
{
    Json item = Json::object();
    item["quantity"] = choice.quantity ? Json(*choice.quantity) : Json(nullptr);
    item["type"] = shared::info(type).typeText.toStdString();
    item["country"] = choice.country ? Json(choice.country->toStdString()) : Json(nullptr);
    item["period"] = choice.period ? Json(*choice.period) : Json(nullptr);
    if (coupon)
        item["coupon"] = coupon->toStdString();
    return item;
}

QString mtProxyKey(const QString &country, qint64 period, qint64 quantity)
{
    return country + QLatin1Char(':') + QString::number(period) + QLatin1Char(':') + QString::number(quantity);
}

} // namespace tervane::app::subscription_pricing
