/*
 * Turns actions, periods, protocols and end dates into display text, choosing the Russian or
 * English wording from the language passed with each call. The label methods are static and keep
 * no state, while the days badge also needs the object's clock. Its convenience forms, for C++ and
 * for QML, settle which moment to count from and pass it to one mtDaysBadge overload, so the rule
 * for hiding the badge or marking it as expiring stands in one place.
 */
#include "qml/proxy/proxy_list_format.h"

#include "resources/useful_methods.h"
#include "shared/async/clock.h"
#include "shared/constants/env_constants.h"
#include "shared/l10n/localization.h"

#include <chrono>

namespace tervane::app {

namespace {

using Action = ProxyListFormat::ActionWithProxy;

// Both wordings are decoded as UTF-8 because the Cyrillic literals would be garbled if read as
// Latin-1.
QString pick(const QString &language, const char *russian, const char *english)
{
    return shared::AppLocalizations::forLanguageCode(language).pick(QString::fromUtf8(russian), QString::fromUtf8(english));
}

} // namespace

ProxyListFormat::ProxyListFormat(std::shared_ptr<shared::Clock> clock, QObject *parent)
    : QObject(parent)
{
    setClock(std::move(clock));
}

ProxyListFormat::~ProxyListFormat() = default;

void ProxyListFormat::setClock(std::shared_ptr<shared::Clock> clock)
{
    // The badge methods use _clock without a null check, so the constructor assigns it through
    // here too and an empty pointer gets its replacement.
    _clock = shared::clockOrSystem(std::move(clock));
}

QString ProxyListFormat::actionTitle(ActionWithProxy action, bool isForAllProxy, const QString &language)
{
    // The hyphens of "Auto‑renewal" are non-breaking (U+2011), so the label never wraps there.
    switch (action) {
    case Action::notes:
        return pick(language, "Заметки", "Notes");
    case Action::changeType:
        return isForAllProxy ? pick(language, "Изменить тип", "Change type")
                             : pick(language, "Изменить тип прокси", "Change proxy type");
    case Action::autoExtend:
        return isForAllProxy ? pick(language, "Автопродление", "Auto\u2011renewal")
                             : pick(language, "Автопродление прокси", "Proxy auto\u2011renewal");
    case Action::extend:
        return isForAllProxy ? pick(language, "Продлить", "Extend") : pick(language, "Продлить прокси", "Extend proxy");
    case Action::moreDetails:
        return pick(language, "Подробнее", "More details");
    }
    // Reached only by a value outside the enumeration, since each action returns above.
    return {};
}

QString ProxyListFormat::bulkActionLabel(ActionWithProxy action, int count, const QString &language)
{
    QString prefix;
    switch (action) {
    case Action::changeType:
        prefix = pick(language, "Изменить тип выбранных", "Change type of selected");
        break;
    case Action::autoExtend:
        prefix = pick(language, "Автопродление для выбранных", "Auto\u2011renew selected");
        break;
    case Action::extend:
        prefix = pick(language, "Продлить выбранные", "Extend selected");
        break;
    case Action::notes:
    case Action::moreDetails:
        return {};
    }
    // The count goes in second: extend with 3 in English gives "Extend selected (3)". A prefix
    // must not hold a marker such as %1, or the second arg() would fill that in as well.
    return QStringLiteral("%1 (%2)").arg(prefix).arg(count);
}

QString ProxyListFormat::periodLabel(int days, const QString &language)
{
    // The Russian word stays "дней" whatever the number, as the menu has always written it.
    return QStringLiteral("%1 %2").arg(days).arg(pick(language, "дней", "days"));
}

QList<int> ProxyListFormat::periods()
{
    return QList<int>(std::begin(shared::periods), std::end(shared::periods));
}

QString ProxyListFormat::protocolMenuLabel(shared::TypeProxyEnum protocol)
{
    return shared::label(protocol).toUpper();
}

ProxyListFormat::ActionWithProxy ProxyListFormat::actionFromName(const QVariant &name)
{
    // Names are matched against the enumerators, as actionName writes them, so renaming an
    // enumerator also changes the accepted text.
    return shared::enumFromName<ActionWithProxy>(name.toString()).value_or(Action::changeType);
}

QString ProxyListFormat::actionName(ActionWithProxy action)
{
    return shared::enumName(action);
}

ProxyListFormat::DaysBadge ProxyListFormat::mtDaysBadge(const QString &endDate, const QString &language) const
{
    return mtDaysBadge(endDate, _clock->now(), language);
}

ProxyListFormat::DaysBadge ProxyListFormat::mtDaysBadge(const QString &endDate, const QDateTime &now,
                                                        const QString &language) const
{
    // An end date that cannot be parsed leaves the badge at its defaults, before any time is
    // computed from it.
    if (!parseServerDateTime(endDate))
        return {};
    // Whole days truncated toward zero: an end passed by less than a day still reads 0 days.
    const auto left = getRemainingTime(endDate, now);
    // 119 hours left give 4 days and 120 give 5; -23 hours give 0 and -24 give -1, which hides the
    // badge.
    const qint64 days = std::chrono::duration_cast<std::chrono::hours>(left).count() / 24;
    if (days < 0)
        return {};
    DaysBadge badge;
    badge.shown = true;
    // The limit is in truncated days, so the badge counts as expiring until 120 full hours are
    // left.
    badge.expiring = days <= 4;
    // Unlike periodLabel, the word follows the number here, as Russian needs different forms for 4
    // and 5 days.
    badge.text = QStringLiteral("%1 %2").arg(days).arg(timePlural(days, shared::TimeUnit::day, shared::AppLocalizations::forLanguageCode(language)));
    return badge;
}

QVariantMap ProxyListFormat::mtDaysBadgeOf(const QString &endDate, const QString &language) const
{
    return mtDaysBadgeOf(endDate, QVariant(), language);
}

QVariantMap ProxyListFormat::mtDaysBadgeOf(const QString &endDate, const QVariant &now, const QString &language) const
{
    // A missing value, or one that does not convert to a date, gives an invalid QDateTime and so
    // falls back to the clock.
    const QDateTime given = now.toDateTime();
    return mtDaysBadge(endDate, given.isValid() ? given : _clock->now(), language).toMap();
}

} // namespace tervane::app

#include "moc_proxy_list_format.cpp"
