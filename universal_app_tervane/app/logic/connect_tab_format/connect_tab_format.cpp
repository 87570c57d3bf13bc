/*
 * Turns raw connection, latency and date values into the words, colours and flags that a connect
 * screen shows. The methods ending in "Of" are QML-facing wrappers: they translate enum names,
 * variants and structs, then hand over to the typed method that makes the decision. The clock is
 * the one piece of stored state, and it matters just to the date methods when the caller gives no
 * valid time. Everything else is computed afresh from the arguments, so calls can come in any
 * order once the object is constructed.
 */
#include "app/logic/connect_tab_format/connect_tab_format.h"

#include "app/design/design_system.h"
#include "resources/useful_methods.h"
#include "shared/async/clock.h"
#include "shared/l10n/localization.h"

namespace tervane::app {

namespace {

using shared::AppLocalizations;
using shared::LocaleEnum;

// A measured latency, or none for null, undefined and anything that is not a number. The core
// reports a latency below zero (-1) for an outbound it has not measured.
std::optional<qint64> latencyValue(const QVariant &value)
{
    // Null is turned away before the conversion so that it cannot come out as 0, which the callers
    // treat as a timeout rather than as unmeasured.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 ms = value.toLongLong(&ok);
    return ok && ms >= 0 ? std::optional(ms) : std::nullopt;
}

// The latency's colour: the theme's secondary text, green, amber and red.
constexpr QRgb secondaryGrey = palette::silver;
constexpr QRgb goodGreen = palette::green;
constexpr QRgb fairAmber = palette::amber;
constexpr QRgb poorRed = palette::red;

} // namespace

ConnectTabFormat::ConnectTabFormat(std::shared_ptr<shared::Clock> clock, QObject *parent)
    : QObject(parent)
{
    setClock(std::move(clock));
}

ConnectTabFormat::~ConnectTabFormat() = default;

void ConnectTabFormat::setClock(std::shared_ptr<shared::Clock> clock)
{
    // Passing the pointer through clockOrSystem is what lets daysBadge and nowOr dereference
    // _clock without a check. Replacing the clock emits no signal, so texts already bound in a
    // view do not refresh because of it.
    _clock = shared::clockOrSystem(std::move(clock));
}

ConnectTabFormat::CurrentProxyCard ConnectTabFormat::currentProxyCard(shared::StateProxy state, bool hasSelectedProxy,
                                                                     bool hasAvailableProxies, bool isGuest,
                                                                     qsizetype protocolCount)
{
    CurrentProxyCard card;
    // A proxy that is still selected counts as no selection while the state is disabled, which
    // also hides the protocol picker below.
    card.hasSelection = state != shared::StateProxy::disabled && hasSelectedProxy;
    // Order matters: available proxies win even for a guest. With none available, a guest is asked
    // to add one and anyone else to buy one.
    card.primaryAction = hasAvailableProxies ? CardAction::selectProxy
                         : isGuest           ? CardAction::addProxy
                                             : CardAction::buyProxy;
    // The block is hidden in just one case: a non-guest with a selection and no available proxies.
    card.showsLowerBlock = isGuest || hasAvailableProxies || !card.hasSelection;
    // This holds just where the primary action is buyProxy, so the two blocks never both say "Add
    // proxy". Its condition also implies showsLowerBlock.
    card.offersSecondAddBlock = !isGuest && !hasAvailableProxies && !card.hasSelection;
    card.showsProtocolPicker = card.hasSelection && protocolCount > 0;
    return card;
}

QVariantMap ConnectTabFormat::currentProxyCardOf(shared::StateProxy state, bool hasSelectedProxy,
                                                 bool hasAvailableProxies, bool isGuest, int protocolCount) const
{
    const CurrentProxyCard card = currentProxyCard(state, hasSelectedProxy, hasAvailableProxies, isGuest, protocolCount);
    return {{QStringLiteral("hasSelection"), card.hasSelection},
            {QStringLiteral("primaryAction"), shared::enumName(card.primaryAction)},
            {QStringLiteral("showsLowerBlock"), card.showsLowerBlock},
            {QStringLiteral("offersSecondAddBlock"), card.offersSecondAddBlock},
            {QStringLiteral("showsProtocolPicker"), card.showsProtocolPicker}};
}

QString ConnectTabFormat::cardActionLabel(CardAction action, const QString &language) const
{
    const AppLocalizations l10n = shared::AppLocalizations::forLanguageCode(language);
    switch (action) {
    case CardAction::selectProxy: return l10n.pick(QStringLiteral("Выбрать"), QStringLiteral("Select"));
    case CardAction::addProxy: return l10n.pick(QStringLiteral("Добавить прокси"), QStringLiteral("Add proxy"));
    case CardAction::buyProxy: break;
    }
    return l10n.pick(QStringLiteral("Купить прокси"), QStringLiteral("Buy proxy"));
}

QString ConnectTabFormat::cardActionLabelOf(const QString &action, const QString &language) const
{
    // A name that matches no action falls back to buyProxy, the same default the card struct
    // starts with.
    return cardActionLabel(shared::enumFromName<CardAction>(action).value_or(CardAction::buyProxy), language);
}

QString ConnectTabFormat::statusTitle(shared::StateProxy state, const QString &language) const
{
    // Pending also reads as no connection; the title changes when the state reaches on.
    return state == shared::StateProxy::on
               ? shared::AppLocalizations::forLanguageCode(language).pick(QStringLiteral("Подключено"), QStringLiteral("Connected"))
               : shared::AppLocalizations::forLanguageCode(language).pick(QStringLiteral("Нет подключения"), QStringLiteral("No connection"));
}

bool ConnectTabFormat::showsConnectError(shared::StateProxy state, const QString &connectErrorMessage) const
{
    return state == shared::StateProxy::off && !connectErrorMessage.isEmpty();
}

QString ConnectTabFormat::buttonTitle(shared::StateProxy state) const
{
    switch (state) {
    case shared::StateProxy::on: return QStringLiteral("OFF");
    case shared::StateProxy::pending: return {};
    case shared::StateProxy::off:
    case shared::StateProxy::disabled: break;
    }
    return QStringLiteral("ON");
}

QString ConnectTabFormat::buttonSubtitle(shared::StateProxy state, const QString &language) const
{
    const AppLocalizations l10n = shared::AppLocalizations::forLanguageCode(language);
    switch (state) {
    case shared::StateProxy::on: return l10n.pick(QStringLiteral("ОТКЛЮЧИТЬ"), QStringLiteral("DISABLE"));
    case shared::StateProxy::pending: return {};
    case shared::StateProxy::off:
    case shared::StateProxy::disabled: break;
    }
    return l10n.pick(QStringLiteral("ВКЛЮЧИТЬ"), QStringLiteral("ENABLE"));
}

QString ConnectTabFormat::latencyText(const QVariant &latencyMs, bool isTesting, const QString &language) const
{
    const auto ms = latencyValue(latencyMs);
    // A running test affects the text just while there is no value. A repeat test over a measured
    // 80 keeps showing "80ms".
    if (!ms)
        return isTesting ? QStringLiteral("…") : QStringLiteral("—");
    if (*ms == 0)
        return shared::AppLocalizations::forLanguageCode(language).pick(QStringLiteral("таймаут"), QStringLiteral("timeout"));
    return QString::number(*ms) + QStringLiteral("ms");
}

QColor ConnectTabFormat::latencyColor(const QVariant &latencyMs) const
{
    const auto ms = latencyValue(latencyMs);
    // Zero has to be caught before the range checks, otherwise a timeout would pass as below 100
    // and turn green.
    if (!ms || *ms == 0)
        return QColor::fromRgba(secondaryGrey);
    if (*ms < 100)
        return QColor::fromRgba(goodGreen);
    if (*ms < 300)
        return QColor::fromRgba(fairAmber);
    return QColor::fromRgba(poorRed);
}

QString ConnectTabFormat::remainingTime(const QString &dateEnd, const QString &language) const
{
    // The empty variant is not a date, so nowOr falls back to the clock.
    return remainingTime(dateEnd, QVariant(), language);
}

ConnectTabFormat::DaysBadge ConnectTabFormat::daysBadge(const QString &dateEnd, const QString &language) const
{
    return daysBadge(dateEnd, _clock->now(), language);
}

QVariantMap ConnectTabFormat::daysBadgeOf(const QString &dateEnd, const QString &language) const
{
    return daysBadgeOf(dateEnd, QVariant(), language);
}

QDateTime ConnectTabFormat::nowOr(const QVariant &now) const
{
    // A variant that cannot be read as a date converts to an invalid QDateTime, so null, undefined
    // and unrelated values all lead to the clock.
    const QDateTime given = now.toDateTime();
    return given.isValid() ? given : _clock->now();
}

QString ConnectTabFormat::remainingTime(const QString &dateEnd, const QVariant &now, const QString &language) const
{
    // Checked first so that an unreadable date returns an empty text instead of reaching the clamp
    // below, where it could pass for an expired one.
    if (!parseServerDateTime(dateEnd))
        return {};
    const auto left = getRemainingTime(dateEnd, nowOr(now));
    // The clamp stops an end date in the past from producing negative days or hours.
    return getStringDyasAndHours(std::max(left, std::chrono::milliseconds(0)), shared::AppLocalizations::forLanguageCode(language));
}

ConnectTabFormat::DaysBadge ConnectTabFormat::daysBadge(const QString &dateEnd, const QDateTime &now,
                                                       const QString &language) const
{
    const auto left = getRemainingTime(dateEnd, now);
    if (!parseServerDateTime(dateEnd))
        return {};
    // An expired proxy has no badge, also in its first day past the end (which would truncate
    // to day 0 and show negative hours).
    if (left.count() < 0)
        return {};
    // Both divisions round down. With 4 days 23 hours 59 minutes left, hours is 119 and days is 4,
    // so the badge is expiring; at exactly 5 days, hours is 120 and it is not.
    const qint64 hours = std::chrono::duration_cast<std::chrono::hours>(left).count();
    const qint64 days = hours / 24;
    const AppLocalizations l10n = shared::AppLocalizations::forLanguageCode(language);
    DaysBadge badge;
    badge.shown = true;
    badge.expiring = days < 5;
    // Below one full day the badge counts hours: 23 hours 30 minutes gives 23. In the last hour
    // before the end it shows 0 and stays visible until the time left goes negative.
    badge.text = days < 1 ? QStringLiteral("%1 %2").arg(hours).arg(timePlural(hours, shared::TimeUnit::hour, l10n))
                          : QStringLiteral("%1 %2").arg(days).arg(timePlural(days, shared::TimeUnit::day, l10n));
    return badge;
}

QVariantMap ConnectTabFormat::daysBadgeOf(const QString &dateEnd, const QVariant &now, const QString &language) const
{
    // The time is resolved here because the typed daysBadge takes its QDateTime as given and has
    // no fallback of its own.
    return daysBadge(dateEnd, nowOr(now), language).toMap();
}

QString ConnectTabFormat::protocolLabel(shared::TypeProxyEnum protocol) const
{
    return shared::label(protocol);
}

QString ConnectTabFormat::trafficText(qint64 bytes) const
{
    return formatProxyTraffic(bytes);
}

} // namespace tervane::app

#include "moc_connect_tab_format.cpp"
