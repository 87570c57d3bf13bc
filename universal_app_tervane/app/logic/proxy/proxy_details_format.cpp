/*
 * Turns the raw values of a proxy into the strings, colours, lists and selector positions that
 * views bind to. Each method computes its result from its arguments and leaves the proxy
 * untouched. The only state kept is the clock, which is read just when the remaining time is asked
 * for without a usable date. Texts that depend on the language look it up from the code passed
 * with each call, so no language is remembered between calls.
 */
#include "app/logic/proxy/proxy_details_format.h"

#include "domain/entities/check_proxy_model.h"
#include "resources/enum_texts.h"
#include "resources/useful_methods.h"
#include "shared/async/clock.h"
#include "shared/l10n/localization.h"

#include <chrono>

namespace tervane::app {

namespace {

using shared::AppLocalizations;
using shared::LocaleEnum;

// A fixed length rather than a calendar month: 365 days read as 12 months and 5 days.
constexpr qint64 daysPerMonth = 30;

} // namespace

ProxyDetailsFormat::ProxyDetailsFormat(std::shared_ptr<shared::Clock> clock, QObject *parent)
    : QObject(parent)
{
    // Goes through the setter so that a null clock gets the same fallback here as in a later call.
    setClock(std::move(clock));
}

ProxyDetailsFormat::~ProxyDetailsFormat() = default;

void ProxyDetailsFormat::setClock(std::shared_ptr<shared::Clock> clock)
{
    // remainingText dereferences the clock without a check, so the fallback has to be applied
    // before the pointer is stored.
    _clock = shared::clockOrSystem(std::move(clock));
}

QString ProxyDetailsFormat::versionLabel(const domain::ProxyModel &proxy) const
{
    // The IP version is decided first; the IP type only tells the two IPv4 labels apart.
    if (proxy.ipVersion == shared::IpVersion::six)
        return QStringLiteral("IPv6");
    return proxy.ipType == shared::IpType::shared ? QStringLiteral("IPv4") : QStringLiteral("IPv4VIP");
}

QString ProxyDetailsFormat::portText(const domain::ProxyModel &proxy, shared::TypeProxyEnum protocol) const
{
    return QString::number(protocol == shared::TypeProxyEnum::http ? proxy.portHttp : proxy.portSocks5);
}

QString ProxyDetailsFormat::protocolLabel(shared::TypeProxyEnum protocol) const
{
    return shared::label(protocol);
}

QString ProxyDetailsFormat::maskedText(const QString &text) const
{
    // Counted in code points, so a character outside the basic plane shows one bullet.
    return QString(text.toUcs4().size(), QChar(0x2022));
}

QString ProxyDetailsFormat::dateText(const QString &date) const
{
    return formatterDate(date, QStringLiteral("dd.MM.yyyy, HH:mm"));
}

QString ProxyDetailsFormat::remainingText(const QString &dateEnd, const QString &language) const
{
    // The empty QVariant converts to an invalid date, which makes the other overload ask the
    // clock.
    return remainingText(dateEnd, QVariant(), language);
}

QString ProxyDetailsFormat::remainingText(const QString &dateEnd, const QVariant &now, const QString &language) const
{
    // Only a non-empty date that cannot be parsed ends here; an empty one goes on to
    // getRemainingTime.
    if (!dateEnd.isEmpty() && !parseServerDateTime(dateEnd))
        return {};
    const AppLocalizations l10n = shared::AppLocalizations::forLanguageCode(language);
    const QDateTime given = now.toDateTime();
    const auto remaining = getRemainingTime(dateEnd, given.isValid() ? given : _clock->now());
    // The cast truncates toward zero: 47 hours left count as 1 day, and 5 hours past the end count
    // as 0 days, not -1.
    const qint64 days = std::chrono::duration_cast<std::chrono::days>(remaining).count();
    const qint64 months = days / daysPerMonth;
    // Catches negative spans as well as short ones: -45 days give -1 month and are shown as -45
    // days, never split into months.
    if (months <= 0)
        return QStringLiteral("%1 %2").arg(days).arg(timePlural(days, shared::TimeUnit::day, l10n));
    // 75 days give 2 months and 15 days; at exactly 60 the rest is 0 and is still written out.
    const qint64 rest = days - daysPerMonth * months;
    return QStringLiteral("%1 %2 %3 %4")
        .arg(months)
        .arg(timePlural(months, shared::TimeUnit::month, l10n))
        .arg(rest)
        .arg(timePlural(rest, shared::TimeUnit::day, l10n));
}

QString ProxyDetailsFormat::autoRenewalText(qint64 days, const QString &language) const
{
    const AppLocalizations l10n = shared::AppLocalizations::forLanguageCode(language);
    if (days <= 0)
        return l10n.isRussian() ? QStringLiteral("Отключено") : QStringLiteral("Disabled");
    return QStringLiteral("%1 %2").arg(days).arg(l10n.isRussian() ? QStringLiteral("дней") : QStringLiteral("days"));
}

QString ProxyDetailsFormat::copiedMessage(const QString &value, const QString &language) const
{
    const bool russian = shared::AppLocalizations::forLanguageCode(language).isRussian();
    return (russian ? QStringLiteral("Скопировано ”") : QStringLiteral("Copied “")) + value + QStringLiteral("”");
}

QString ProxyDetailsFormat::copiedSecretMessage(const QString &value, const QString &language) const
{
    // The value is masked before the message is built, so the clear text never becomes part of it.
    return copiedMessage(maskedText(value), language);
}

QList<domain::CheckProxyModel> ProxyDetailsFormat::checkEntries(const domain::ProxyModel &proxy) const
{
    const QString host = proxy.internalIp.isEmpty() ? proxy.ip : proxy.internalIp;
    QList<domain::CheckProxyModel> entries;
    for (const qint64 port : {proxy.portHttp, proxy.portSocks5}) {
        // Zero and negative ports count as not set; with neither port set the list comes back
        // empty.
        if (port <= 0)
            continue;
        domain::CheckProxyModel entry;
        entry.host = host;
        entry.port = QString::number(port);
        entry.username = proxy.username;
        entry.password = proxy.password;
        entries << entry;
    }
    return entries;
}

QColor ProxyDetailsFormat::tagForeground(shared::TagsColor color) const
{
    return parseForegroundTagColor(shared::value(color));
}

QColor ProxyDetailsFormat::tagBackground(shared::TagsColor color) const
{
    return parseBackgroundTagColor(shared::value(color));
}

QString ProxyDetailsFormat::authenticationTitle(domain::LocalProxyAuthenticationMethod method,
                                                const QString &language) const
{
    return title(method, shared::AppLocalizations::forLanguageCode(language));
}

QList<domain::LocalProxyAuthenticationMethod> ProxyDetailsFormat::authenticationMethods() const
{
    using Method = domain::LocalProxyAuthenticationMethod;
    return {Method::ipAddress, Method::credentials, Method::basicHttp, Method::activeDirectory};
}

int ProxyDetailsFormat::protocolIndex(shared::TypeProxyEnum protocol) const
{
    switch (protocol) {
    case shared::TypeProxyEnum::http:
        return 0;
    case shared::TypeProxyEnum::socks:
        return 1;
    default:
        return -1;
    }
}

shared::TypeProxyEnum ProxyDetailsFormat::protocolAt(int index) const
{
    // Every index but 0 maps to SOCKS, including the -1 that protocolIndex returns for other
    // protocols, so only HTTP and SOCKS survive a round trip.
    return index == 0 ? shared::TypeProxyEnum::http : shared::TypeProxyEnum::socks;
}

} // namespace tervane::app

#include "moc_proxy_details_format.cpp"
