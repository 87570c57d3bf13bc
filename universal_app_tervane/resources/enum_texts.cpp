/*
 * Supplies the Russian and English words users see for enumeration values, and the colours of
 * tags. A text function finds the value's two wordings and passes them, Russian first, to
 * l10n.pick, which gives the one for the localisation's language. Nothing is cached here, so a
 * text already on screen has to be asked for again after a change of language. The two colour
 * functions work as a pair: the background is computed from the foreground, so both fall back to
 * the same blue.
 */
#include "resources/enum_texts.h"

#include "app/design/design_system.h"

namespace tervane::app {

using shared::AppLocalizations;

QString title(shared::IpType value, const AppLocalizations &l10n)
{
    // There is no default branch, so a compiler that checks switches over enumerations can warn
    // when a new enumerator has no text; the text switches below follow the same pattern.
    switch (value) {
    case shared::IpType::dedicated: return l10n.pick(QStringLiteral("Индивидуальные"), QStringLiteral("Dedicated"));
    case shared::IpType::shared: return l10n.pick(QStringLiteral("Общие"), QStringLiteral("Shared"));
    }
    // Reached only by a value outside the cases above, such as a number cast to the enumeration;
    // the caller then gets a null QString.
    return {};
}

QString title(shared::StatusProxy value, const AppLocalizations &l10n)
{
    switch (value) {
    case shared::StatusProxy::active: return l10n.pick(QStringLiteral("Активные"), QStringLiteral("Active"));
    case shared::StatusProxy::expired: return l10n.pick(QStringLiteral("Истекшие"), QStringLiteral("Expired"));
    case shared::StatusProxy::inactive: return l10n.pick(QStringLiteral("Неактивные"), QStringLiteral("Inactive"));
    case shared::StatusProxy::deleted: return l10n.pick(QStringLiteral("Удалённые"), QStringLiteral("Deleted"));
    }
    return {};
}

QString title(shared::ProxyAnonymityLevel value, const AppLocalizations &l10n)
{
    switch (value) {
    case shared::ProxyAnonymityLevel::high: return l10n.pick(QStringLiteral("Высокая"), QStringLiteral("High"));
    case shared::ProxyAnonymityLevel::medium: return l10n.pick(QStringLiteral("Средняя"), QStringLiteral("Medium"));
    case shared::ProxyAnonymityLevel::low: return l10n.pick(QStringLiteral("Низкая"), QStringLiteral("Low"));
    case shared::ProxyAnonymityLevel::unknown: return l10n.pick(QStringLiteral("Неизвестно"), QStringLiteral("Unknown"));
    }
    return {};
}

QString title(domain::LocalProxyAuthenticationMethod value, const AppLocalizations &l10n)
{
    using Method = domain::LocalProxyAuthenticationMethod;
    switch (value) {
    case Method::ipAddress: return l10n.pick(QStringLiteral("По IP-адресу"), QStringLiteral("By IP address"));
    case Method::credentials:
        return l10n.pick(QStringLiteral("По логину и паролю"), QStringLiteral("By username and password"));
    case Method::basicHttp:
        return l10n.pick(QStringLiteral("Базовая HTTP-аутентификация"), QStringLiteral("Basic HTTP authentication"));
    case Method::activeDirectory:
        return l10n.pick(QStringLiteral("Интеграция с Active Directory"),
                         QStringLiteral("Active Directory integration"));
    }
    return {};
}

// Words the support, recommendation and administration departments differently from feedbackTitle.
// Refund and individual servers read the same in both, so a change to one of those two has to be
// made twice to keep them equal.
QString localizedTitle(shared::SupportDepartmentType value, const AppLocalizations &l10n)
{
    using Department = shared::SupportDepartmentType;
    switch (value) {
    case Department::support: return l10n.pick(QStringLiteral("Поддержка"), QStringLiteral("Support"));
    case Department::refund: return l10n.pick(QStringLiteral("Возврат"), QStringLiteral("Refund"));
    case Department::recommendation:
        return l10n.pick(QStringLiteral("Рекомендации"), QStringLiteral("Recommendations"));
    case Department::administration:
        return l10n.pick(QStringLiteral("Администрирование проекта"), QStringLiteral("Project administration"));
    case Department::individualServers:
        return l10n.pick(QStringLiteral("Индивидуальные серверы"), QStringLiteral("Individual servers"));
    }
    return {};
}

QString feedbackTitle(shared::SupportDepartmentType value, const AppLocalizations &l10n)
{
    using Department = shared::SupportDepartmentType;
    switch (value) {
    case Department::support: return l10n.pick(QStringLiteral("Техподдержка"), QStringLiteral("Technical support"));
    case Department::refund: return l10n.pick(QStringLiteral("Возврат"), QStringLiteral("Refund"));
    case Department::recommendation: return l10n.pick(QStringLiteral("Обратная связь"), QStringLiteral("Feedback"));
    case Department::administration:
        return l10n.pick(QStringLiteral("Администрация"), QStringLiteral("Administration"));
    case Department::individualServers:
        return l10n.pick(QStringLiteral("Индивидуальные серверы"), QStringLiteral("Individual servers"));
    }
    return {};
}

QString localName(shared::SubscriptionType value, const AppLocalizations &l10n)
{
    using Type = shared::SubscriptionType;
    switch (value) {
    // Reads the same in both languages, so pick is not needed; of the four names only the one for
    // ipv4vip is translated.
    case Type::ipv4: return QStringLiteral("IPv4 Shared");
    case Type::ipv4vip: return l10n.pick(QStringLiteral("IPv4 Индивидуальные"), QStringLiteral("IPv4 Dedicated"));
    case Type::ipv6: return QStringLiteral("IPv6 / 32");
    case Type::mtproxy: return QStringLiteral("MTProto");
    }
    return {};
}

// Gives a short line about the subscription, while its name comes from localName. For ipv4 in
// English the pair is “IPv4 Shared” and “Used by up to 3 users”.
QString title(shared::SubscriptionType value, const AppLocalizations &l10n)
{
    using Type = shared::SubscriptionType;
    switch (value) {
    case Type::ipv4:
        return l10n.pick(QStringLiteral("Используют до 3-х человек"), QStringLiteral("Used by up to 3 users"));
    // Both kinds share one text. Its English wording equals that of IpType::dedicated but the
    // Russian one does not, so the two cannot be merged.
    case Type::ipv4vip:
    case Type::ipv6: return l10n.pick(QStringLiteral("Выдаются в одни руки"), QStringLiteral("Dedicated"));
    case Type::mtproxy: return l10n.pick(QStringLiteral("Telegram Прокси"), QStringLiteral("Telegram Proxy"));
    }
    return {};
}

QString description(shared::SubscriptionType value, const AppLocalizations &l10n)
{
    // Every kind but mtproxy takes the general text, including one added later, and no compiler
    // warning would point that out.
    if (value == shared::SubscriptionType::mtproxy)
        return l10n.pick(QStringLiteral("Стабильный доступ к Telegram"), QStringLiteral("Stable access to Telegram"));
    return l10n.pick(QStringLiteral("Подходят для любых целей и сайтов"),
                     QStringLiteral("Suitable for any purposes and websites"));
}

QColor parseForegroundTagColor(const QString &colorText)
{
    // A text that names no known colour yields no value and becomes blue here, so “purple” ends up
    // where “blue” does.
    switch (shared::tagsColorFromValue(colorText).value_or(shared::TagsColor::blue)) {
    case shared::TagsColor::red: return QColor::fromRgba(palette::red);
    case shared::TagsColor::green: return QColor::fromRgba(palette::green);
    case shared::TagsColor::orange: return QColor::fromRgba(palette::amber);
    case shared::TagsColor::blue: break;
    }
    return QColor::fromRgba(palette::blue);
}

QColor parseBackgroundTagColor(const QString &colorText)
{
    QColor color = parseForegroundTagColor(colorText);
    // Replaces only the alpha; red, green and blue stay those of the foreground.
    color.setAlphaF(0.1f);
    return color;
}

} // namespace tervane::app
