/*
 * Turns proxy check results and speed measurements into what the views show: filtered lists,
 * counts, localized texts, grade names and bar fills from 0 to 1. It keeps no state, so the
 * language comes in with each call that needs it. Lists and counts share one tab test, which keeps
 * a tab's number equal to its rows. Grades and bar fills are worked out separately, from different
 * limits.
 */
#include "qml/settings/checker_format.h"

#include "app/logic/settings/check_proxy_parser.h"
#include "shared/l10n/localization.h"

#include <algorithm>

namespace tervane::app {

namespace {

using shared::AppLocalizations;
using shared::StateResultCheckProxy;
using Grade = CheckerFormat::StateProgressIndicator;

AppLocalizations l10n(const QString &language)
{
    return AppLocalizations::forLanguageCode(language);
}

// An integer that is no enum value matches no case and ends at true, so an unknown tab shows every
// result, as the all tab does.
bool isOnTab(const domain::ProxyCheckResultModel &result, int tab)
{
    switch (static_cast<StateResultCheckProxy>(tab)) {
    case StateResultCheckProxy::isValid: return result.isWorking;
    case StateResultCheckProxy::isNotValid: return !result.isWorking;
    case StateResultCheckProxy::all: break;
    }
    return true;
}

double clampFraction(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

QList<domain::CheckProxyModel> CheckerFormat::parseProxies(const QString &text) const
{
    return parseMultipleCheckProxies(text);
}

QList<domain::ProxyCheckResultModel> CheckerFormat::resultsFor(const QList<domain::ProxyCheckResultModel> &results,
                                                               int tab) const
{
    QList<domain::ProxyCheckResultModel> shown;
    std::copy_if(results.cbegin(), results.cend(), std::back_inserter(shown),
                 [tab](const domain::ProxyCheckResultModel &result) { return isOnTab(result, tab); });
    return shown;
}

int CheckerFormat::countFor(const QList<domain::ProxyCheckResultModel> &results, int tab) const
{
    return static_cast<int>(std::count_if(results.cbegin(), results.cend(),
                                          [tab](const domain::ProxyCheckResultModel &result) {
                                              return isOnTab(result, tab);
                                          }));
}

QString CheckerFormat::tabText(int tab, int count, const QString &language) const
{
    const AppLocalizations texts = l10n(language);
    switch (static_cast<StateResultCheckProxy>(tab)) {
    case StateResultCheckProxy::isValid:
        return texts.pick(QStringLiteral("Валидные "), QStringLiteral("Valid ")) + QString::number(count);
    case StateResultCheckProxy::isNotValid:
        return texts.pick(QStringLiteral("Невалидные "), QStringLiteral("Invalid ")) + QString::number(count);
    // The all tab leaves the count out, whatever was passed.
    case StateResultCheckProxy::all: break;
    }
    return texts.pick(QStringLiteral("Все"), QStringLiteral("All"));
}

QString CheckerFormat::responseTimeText(qint64 milliseconds, const QString &language) const
{
    // Dividing as a double keeps the part that integer division would drop: 1994 ms is 1.994 and
    // reads "1.99", 1999 ms rounds up to "2.00". QString::number writes a dot in both languages.
    return QString::number(static_cast<double>(milliseconds) / 1000.0, 'f', 2) + QLatin1Char(' ')
           + l10n(language).pick(QStringLiteral("сек"), QStringLiteral("sec"));
}

QString CheckerFormat::anonymityTitle(shared::ProxyAnonymityLevel level, const QString &language) const
{
    const AppLocalizations texts = l10n(language);
    switch (level) {
    case shared::ProxyAnonymityLevel::high: return texts.pick(QStringLiteral("Высокая"), QStringLiteral("High"));
    case shared::ProxyAnonymityLevel::medium: return texts.pick(QStringLiteral("Средняя"), QStringLiteral("Medium"));
    case shared::ProxyAnonymityLevel::low: return texts.pick(QStringLiteral("Низкая"), QStringLiteral("Low"));
    case shared::ProxyAnonymityLevel::unknown: break;
    }
    return texts.pick(QStringLiteral("Неизвестно"), QStringLiteral("Unknown"));
}

QString CheckerFormat::protocolBadge(shared::TypeProxyEnum type) const
{
    // Handled before enumName(), whose name for none would otherwise land on the badge.
    if (type == shared::TypeProxyEnum::none)
        return {};
    return shared::enumName(type).toUpper();
}

QString CheckerFormat::pingText(qint64 latencyMs, const QString &language) const
{
    // Only a negative value counts as unmeasured; 0 is a real ping and reads "0 ms".
    if (latencyMs < 0)
        return l10n(language).pick(QStringLiteral("Не измерено"), QStringLiteral("Not measured"));
    return QString::number(latencyMs) + QStringLiteral(" ms");
}

QString CheckerFormat::rateText(double mbps) const
{
    return QString::number(mbps, 'f', 2) + QStringLiteral(" Mbit/s");
}

QString CheckerFormat::pingGradeName(qint64 latencyMs) const
{
    return shared::enumName(pingGrade(latencyMs));
}

QString CheckerFormat::downloadGradeName(double mbps) const
{
    return shared::enumName(downloadGrade(mbps));
}

QString CheckerFormat::uploadGradeName(double mbps) const
{
    return shared::enumName(uploadGrade(mbps));
}

double CheckerFormat::pingFraction(qint64 latencyMs) const
{
    // A fuller bar means a slower ping, but in rateFraction() a faster rate. 300 ms fills half of
    // it; 900 ms gives 1.5 and is cut to 1.
    return clampFraction(static_cast<double>(latencyMs) / fullPingMs);
}

double CheckerFormat::rateFraction(double mbps) const
{
    return clampFraction(mbps / fullRateMbps);
}

QString CheckerFormat::checkSelectedText(int count, const QString &language) const
{
    return l10n(language).pick(QStringLiteral("Проверить выбранные ("), QStringLiteral("Check selected ("))
           + QString::number(count) + QLatin1Char(')');
}

CheckerFormat::StateProgressIndicator CheckerFormat::pingGrade(qint64 latencyMs)
{
    // This test has to come first: -1 is also at most 100 and would be graded good below.
    if (latencyMs < 0)
        return Grade::bad;
    if (latencyMs <= 100)
        return Grade::good;
    return latencyMs <= 300 ? Grade::normal : Grade::bad;
}

// A value on a limit gets the better grade: 60 is good, 59.99 and 10 are normal, 9.99 is bad.
CheckerFormat::StateProgressIndicator CheckerFormat::downloadGrade(double mbps)
{
    if (mbps >= 60.0)
        return Grade::good;
    return mbps >= 10.0 ? Grade::normal : Grade::bad;
}

// Normal starts at 5 here and not at 10, so 7 Mbit/s is a normal upload but a bad download.
CheckerFormat::StateProgressIndicator CheckerFormat::uploadGrade(double mbps)
{
    if (mbps >= 60.0)
        return Grade::good;
    return mbps >= 5.0 ? Grade::normal : Grade::bad;
}

} // namespace tervane::app

#include "moc_checker_format.cpp"
