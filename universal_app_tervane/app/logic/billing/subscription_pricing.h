#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "shared/json/json.h"
#include "shared/l10n/localization.h"

#include <QList>
#include <QString>

#include <optional>

// The arithmetic of the buying form: prices from the price bands, the quantity bounds and chips
// of a group, and the order items sent to the web API.
namespace tervane::app::subscription_pricing {

// The price of one proxy: the first price point (in list order) of the period whose band holds
// the quantity; nothing when none does. Earlier points win where bands overlap.
[[nodiscard]] std::optional<billing::UnitPrice> unitPrice(const billing::GroupeInfoSubModel &group, qint64 period,
                                                      qint64 quantity);
// unitPrice times the quantity, rounded half up to the hundredth; zero when no band holds the quantity.
[[nodiscard]] billing::Money bandAmount(const billing::GroupeInfoSubModel &group, qint64 period, qint64 quantity);

// Why the quantity cannot be ordered for the period, in the language of `localizations`; nothing
// when a band of the period holds it. MTProxy, priced by the server, takes 1 to its maximum.
[[nodiscard]] std::optional<QString> quantityRefusal(const billing::GroupeInfoSubModel &group, qint64 period,
                                                     qint64 quantity, const shared::AppLocalizations &localizations);

// The smallest band minimum of the group's price points; 1 without price points.
[[nodiscard]] qint64 quantityMinimum(const billing::GroupeInfoSubModel &group);
// The quantity chips: 50, 100, 250, 500, 1000 and 2000 within minimum..maximum, plus the
// maximum, ascending and without repeats.
[[nodiscard]] QList<qint64> quantityOptions(const billing::GroupeInfoSubModel &group);

// One entry of an order's "orders" list. Unset values go as null; "coupon" only when given.
struct OrderChoice {
    std::optional<qint64> quantity;
    std::optional<QString> country;
    std::optional<qint64> period;
};
[[nodiscard]] shared::Json orderItem(shared::SubscriptionType type, const OrderChoice &choice,
                                     const std::optional<QString> &coupon = std::nullopt);

// The signature of an MTProxy choice: country, period and quantity joined with ":".
[[nodiscard]] QString mtProxyKey(const QString &country, qint64 period, qint64 quantity);

} // namespace tervane::app::subscription_pricing
