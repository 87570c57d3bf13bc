/*
 * Turns price groups, orders and product types into the strings, amounts and rows that the shop
 * views show. The methods are const and keep no language or result between calls: each text looks
 * up its localization from the language code it is given. The clock is the only state, read here
 * for the time left on an order and handed out through clock() to time other things. Input that
 * gives nothing to show, such as a group without periods or an unreadable date, mostly becomes an
 * empty string, so a view can bind to the result directly.
 */
#include "qml/shop/shop_format.h"

#include "app/logic/billing/subscription_pricing.h"
#include "resources/enum_texts.h"
#include "resources/useful_methods.h"
#include "shared/async/clock.h"
#include "shared/l10n/localization.h"

#include <chrono>
#include <cstdlib>

#include <QStringList>
#include <QVariantMap>

namespace tervane::app {

namespace {

using billing::GroupeInfoSubModel;
using billing::Money;
using shared::AppLocalizations;
using shared::SubscriptionType;

AppLocalizations l10nOf(const QString &language)
{
    return AppLocalizations::forLanguageCode(language);
}

} // namespace

ShopFormat::ShopFormat(std::shared_ptr<shared::Clock> clock, QObject *parent)
    : QObject(parent)
{
    setClock(std::move(clock));
}

ShopFormat::~ShopFormat() = default;

void ShopFormat::setClock(std::shared_ptr<shared::Clock> clock)
{
    // A null clock is replaced here, for the constructor too, so remainingText() and callers of
    // clock() use it without a null check.
    _clock = shared::clockOrSystem(std::move(clock));
}

namespace {

template<typename T>
QVariantList variants(const QList<T> &list)
{
    QVariantList result;
    result.reserve(list.size());
    for (const T &entry : list)
        result.append(QVariant::fromValue(entry));
    return result;
}

} // namespace

// The stored type has to match one of the three lists exactly. Each entry is then wrapped as its
// own type, so a view can hand it back to methods such as cardPrice() or orderIdOf(). Other values
// go through QVariant's own conversion, which gives an empty list when there is none.
QVariantList ShopFormat::items(const QVariant &list) const
{
    if (list.metaType() == QMetaType::fromType<QList<domain::OrderModel>>())
        return variants(list.value<QList<domain::OrderModel>>());
    if (list.metaType() == QMetaType::fromType<QList<GroupeInfoSubModel>>())
        return variants(list.value<QList<GroupeInfoSubModel>>());
    if (list.metaType() == QMetaType::fromType<QList<qint64>>())
        return variants(list.value<QList<qint64>>());
    return list.toList();
}

QString ShopFormat::typeTitle(SubscriptionType type, const QString &language) const
{
    return title(type, l10nOf(language));
}

QString ShopFormat::typeLocalName(SubscriptionType type, const QString &language) const
{
    return localName(type, l10nOf(language));
}

QString ShopFormat::typeDescription(SubscriptionType type, const QString &language) const
{
    return description(type, l10nOf(language));
}

QString ShopFormat::typeDisplayName(SubscriptionType type) const
{
    return shared::info(type).title;
}

QString ShopFormat::typeIcon(SubscriptionType type) const
{
    // With no default label the compiler can warn when a new type lacks an icon; a value outside
    // the enum falls through to the empty path.
    switch (type) {
    case SubscriptionType::ipv4:
        return QStringLiteral("assets/icons/group.svg");
    case SubscriptionType::ipv4vip:
        return QStringLiteral("assets/icons/serverCloud.svg");
    case SubscriptionType::ipv6:
        return QStringLiteral("assets/icons/server.svg");
    case SubscriptionType::mtproxy:
        return QStringLiteral("assets/icons/telegram.svg");
    }
    return {};
}

QString ShopFormat::typeProtocols(SubscriptionType type) const
{
    if (type == SubscriptionType::mtproxy)
        return QStringLiteral("MTProto");
    return shared::label(shared::TypeProxyEnum::http) + QStringLiteral(" / ") + shared::label(shared::TypeProxyEnum::socks);
}

bool ShopFormat::isMtProxy(SubscriptionType type) const
{
    return type == SubscriptionType::mtproxy;
}

billing::GroupeInfoSubModel ShopFormat::placeholderGroup() const
{
    // Only the limit and the type are set; the other fields keep the model's defaults.
    GroupeInfoSubModel group;
    group.maxQuantity = 1000;
    group.type = SubscriptionType::ipv4;
    return group;
}

QString ShopFormat::priceText(Money amount) const
{
    return QStringLiteral("$ ") + amount.toTwoDecimals();
}

QString ShopFormat::balanceText(Money balance) const
{
    return QStringLiteral("$ ") + balance.toString();
}

QString ShopFormat::cardPeriodText(const GroupeInfoSubModel &group, const QString &language) const
{
    if (group.periods.isEmpty())
        return {};
    // The first period counts as the shortest, so the group's periods must come in ascending
    // order; nothing here sorts them.
    const qint64 period = group.periods.first();
    return QStringLiteral("%1 %2").arg(period).arg(timePlural(period, shared::TimeUnit::day, l10nOf(language)));
}

Money ShopFormat::cardPrice(const GroupeInfoSubModel &group, qint64 quantity) const
{
    if (group.periods.isEmpty())
        return {};
    // Takes the same first period as cardPeriodText(), so the price and the period on a card
    // belong together.
    return subscription_pricing::bandAmount(group, group.periods.first(), quantity);
}

QString ShopFormat::unitPriceText(billing::UnitPrice price) const
{
    return price.isZero() ? QString() : QStringLiteral("$ ") + price.toString();
}

QString ShopFormat::discountText(double percent, const QString &language) const
{
    // The cast drops the fraction instead of rounding: 15.9 gives "15%". The last percent sign has
    // no digit after it, so arg() leaves it as text.
    return QStringLiteral("%1 %2%").arg(l10nOf(language).pick(QStringLiteral("Скидка"), QStringLiteral("Discount")))
        .arg(static_cast<qint64>(percent));
}

// Reads "code" and "nameEn" from each entry, then builds the rows in a second pass, since a row
// may point to another entry. Albania, Algeria, Belgium with distinct codes give countries 0, 1, 2
// and letters "A", "", "B".
QVariantList ShopFormat::countryRows(const QVariantList &countries) const
{
    QStringList codes;
    QStringList names;
    for (const QVariant &entry : countries) {
        const QVariantMap country = entry.toMap();
        codes.append(country.value(QStringLiteral("code")).toString());
        names.append(country.value(QStringLiteral("nameEn")).toString());
    }
    // A name's first character; a character outside the basic plane is kept whole.
    const auto initial = [](const QString &name) {
        if (name.isEmpty())
            return QString();
        return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1);
    };
    QVariantList rows;
    QString previousInitial;
    bool previousFound = false;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // A repeated code resolves to its first entry: if entries 0 and 3 share a code, row 3 gets
        // country 0 and takes its initial from name 0, not from its own.
        const qsizetype found = codes.indexOf(codes.at(i));
        const QString own = found >= 0 ? initial(names.at(found)) : QString();
        // Only neighbouring rows are compared, so the list must be ordered by English name for
        // each letter to appear once; initials A, B, A would show "A" twice. The comparison is
        // case-sensitive.
        const bool startsGroup = i == 0 || !previousFound || own != previousInitial;
        QVariantMap row;
        row.insert(QStringLiteral("country"), static_cast<int>(found));
        row.insert(QStringLiteral("letter"), startsGroup ? own : QString());
        rows.append(row);
        previousInitial = own;
        previousFound = found >= 0;
    }
    return rows;
}

// Only the pairs 1/4 and 2/6 are told apart; any other, such as 1/6 or 2/4, counts as shared IPv4.
// The result is never mtproxy.
SubscriptionType ShopFormat::orderType(qint64 ipType, qint64 ipVersion) const
{
    if (ipType == 1 && ipVersion == 4)
        return SubscriptionType::ipv4vip;
    if (ipType == 2 && ipVersion == 6)
        return SubscriptionType::ipv6;
    return SubscriptionType::ipv4;
}

QString ShopFormat::orderTypeName(qint64 ipType, qint64 ipVersion, const QString &language) const
{
    return localName(orderType(ipType, ipVersion), l10nOf(language));
}

QString ShopFormat::orderDateText(const QString &date) const
{
    return formatterDate(date, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString ShopFormat::remainingText(const QString &dateEnd, const QString &language) const
{
    // A date that cannot be read is no date at all, never "0 days 0 hours".
    if (!dateEnd.isEmpty() && !parseServerDateTime(dateEnd))
        return {};
    const auto remaining = getRemainingTime(dateEnd, _clock->now());
    // An order ending exactly now has zero left and still gets a text; only a negative remainder
    // is hidden.
    if (remaining < std::chrono::milliseconds(0))
        return {};
    return getStringDyasAndHours(remaining, l10nOf(language));
}

QString ShopFormat::periodDaysText(const QString &createDate, const QString &dateEnd) const
{
    // Checked before counting, because a day count has no value of its own that could mean an
    // unreadable date.
    if (!parseServerDateTime(createDate) || !parseServerDateTime(dateEnd))
        return {};
    return QString::number(getPeriodInDays(createDate, dateEnd));
}

QString ShopFormat::daysLabel(const QString &language) const
{
    // The word is stored in lower case and capitalised here, so "days" becomes "Days".
    return upperFirst(l10nOf(language).pick(QStringLiteral("дней"), QStringLiteral("days")));
}

QString ShopFormat::orderIdOf(const domain::OrderModel &order) const
{
    return QString::number(order.id);
}

QString ShopFormat::orderIdText(const QString &orderId) const
{
    return QStringLiteral("ID %1").arg(orderId);
}

QString ShopFormat::copiedMessage(const QString &orderId, const QString &language) const
{
    // The quotation marks differ between the two languages on purpose.
    return l10nOf(language).pick(QStringLiteral("Скопировано ”%1”"), QStringLiteral("Copied “%1”")).arg(orderId);
}

QString ShopFormat::upperFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace tervane::app

#include "moc_shop_format.cpp"
