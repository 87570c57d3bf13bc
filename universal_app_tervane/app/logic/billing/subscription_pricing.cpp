/*
 * Prices a quantity by searching a group's price points, and derives totals, quantity bounds,
 * chips and refusal texts from the same points. unitPrice does the band lookup; bandAmount
 * multiplies its result and quantityRefusal uses it to accept a quantity. orderItem and mtProxyKey
 * turn a finished choice into JSON and into a comparable string. The functions keep no state, so
 * they can be called in any order.
 */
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
        // Points with an empty band are passed over before first() and last() are read.
        if (point.period != period || point.quantity.isEmpty())
            continue;
        // Both ends belong to the band: 10..49 holds 10 and 49, while 50 needs another point.
        if (point.quantity.first() <= quantity && quantity <= point.quantity.last())
            return point.periodPrice;
    }
    return std::nullopt;
}

Money bandAmount(const GroupeInfoSubModel &group, qint64 period, qint64 quantity)
{
    // The exact unit price times the quantity; only the total is rounded.
    const std::optional<billing::UnitPrice> price = unitPrice(group, period, quantity);
    // At 0.125 each, 3 cost 0.375, which becomes 0.38; rounding the unit price first would give
    // 0.39.
    return price ? price->times(quantity) : Money();
}

std::optional<QString> quantityRefusal(const GroupeInfoSubModel &group, qint64 period, qint64 quantity,
                                      const shared::AppLocalizations &localizations)
{
    const auto range = [&localizations](qint64 low, qint64 high) {
        return localizations.pick(QStringLiteral("Укажите количество от %1 до %2"),
                                  QStringLiteral("Enter a quantity from %1 to %2"))
            .arg(low)
            .arg(high);
    };
    // Handled before the band search, which would find no price for this type and refuse every
    // quantity.
    if (group.type == shared::SubscriptionType::mtproxy) {
        if (quantity >= 1 && quantity <= group.maxQuantity)
            return std::nullopt;
        return range(1, group.maxQuantity);
    }
    if (quantity >= 1 && quantity <= group.maxQuantity && unitPrice(group, period, quantity))
        return std::nullopt;
    std::optional<qint64> low;
    std::optional<qint64> high;
    for (const billing::PricesModel &point : group.prices) {
        if (point.period != period || point.quantity.isEmpty())
            continue;
        low = low ? std::min(*low, point.quantity.first()) : point.quantity.first();
        high = high ? std::max(*high, point.quantity.last()) : point.quantity.last();
    }
    // low stays unset when no point of the period has a usable band; the text then depends on
    // whether the group has price points at all.
    if (!low) {
        return group.prices.isEmpty()
                   ? localizations.pick(QStringLiteral("Этот товар сейчас нельзя заказать"),
                                        QStringLiteral("This product cannot be ordered now"))
                   : localizations.pick(QStringLiteral("Для этого периода нет цены. Выберите другой период"),
                                        QStringLiteral("There is no price for this period. Choose another period"));
    }
    // Bands 0..99 and 100..5000 with a group maximum of 2000 read as 1 to 2000.
    return range(std::max<qint64>(*low, 1), std::min(*high, group.maxQuantity));
}

qint64 quantityMinimum(const GroupeInfoSubModel &group)
{
    // Looks across all periods, so the result can be lower than the smallest band of the chosen
    // period.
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
    // With minimum 10 and maximum 300 the list is 50, 100, 250, 300; with maximum 250 nothing is
    // added. The list is never empty.
    if (!options.contains(maximum))
        options.append(maximum);
    std::sort(options.begin(), options.end());
    return options;
}

Json orderItem(shared::SubscriptionType type, const OrderChoice &choice, const std::optional<QString> &coupon)
{
    Json item = Json::object();
    // Both branches are wrapped in Json because a number and nullptr have no common type for the
    // conditional.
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
    // Country "de", 30 and 5 give "de:30:5".
    return country + QLatin1Char(':') + QString::number(period) + QLatin1Char(':') + QString::number(quantity);
}

} // namespace tervane::app::subscription_pricing
