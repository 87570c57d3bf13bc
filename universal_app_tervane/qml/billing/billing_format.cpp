/*
 * Turns billing data into the strings, picture paths and row lists that the billing screens place.
 * Only the two referral functions read the object, for the control panel host fixed at
 * construction; the rest are static and work from their arguments alone. The functions that choose
 * between two ready texts do it through one language test, and nothing is cached between calls. No
 * error is raised: a date that can't be read gives an empty string, and a link that can't be
 * parsed passes through as it stands.
 */
#include "qml/billing/billing_format.h"

#include "build_settings.h"
#include "resources/useful_methods.h"
#include "shared/l10n/localization.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>

namespace tervane::app {

namespace {

// The second referral parameter the service accepts beside "ref".
constexpr auto secondReferralParameter = "partner";

// English only for "en"; every other language code reads the Russian texts.
bool isEnglish(const QString &language)
{
    return language == u"en";
}

// Both texts are built before the choice is made, so the arguments must have no side effects.
QString pick(const QString &language, const QString &russian, const QString &english)
{
    return isEnglish(language) ? english : russian;
}

} // namespace

// A host passed to the other constructor replaces the build's host for both referral functions,
// which is how a test sets its own.
BillingFormat::BillingFormat(QObject *parent)
    : BillingFormat(QString::fromUtf8(build::controlPanelHost), parent)
{
}

BillingFormat::BillingFormat(QString controlPanelHost, QObject *parent)
    : QObject(parent)
    , _controlPanelHost(std::move(controlPanelHost))
{
}

// Every part of the pattern is optional, so a match is found for any text, an empty one if need
// be, and captured(0) is the longest fitting prefix: "12,5.1" gives "12,5". A lone separator is
// kept, which lets ".5" be typed key by key.
QString BillingFormat::filterAmount(const QString &text)
{
    // ASCII digits only, as the server reads the amount.
    static const QRegularExpression allowed(QStringLiteral(R"(\A[0-9]*([.,])?[0-9]*)"));
    return allowed.match(text).captured(0);
}

QString BillingFormat::operationDate(const QString &payDate)
{
    auto moment = parseServerDateTime(payDate);
    if (!moment)
        return {};
    // A zoned time is converted, so 14:07 at +03:00 shows as 11:07. A time without a zone must
    // skip this step, since toUTC would shift it by the device's own offset.
    if (moment->timeSpec() != Qt::LocalTime)
        moment = moment->toUTC();
    // The C locale keeps the digits ASCII on every device. The seconds are cut, not rounded:
    // 14:07:59 shows as 14:07.
    return QLocale::c().toString(*moment, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString BillingFormat::methodsSummary(const billing::PaymentModel &system, const QString &language)
{
    const bool english = language == u"en";
    QStringList names;
    for (const auto &method : system.methods) {
        const QString &preferred = english ? method.nameEn : method.nameRu;
        const QString &other = english ? method.nameRu : method.nameEn;
        const QString name = preferred.isEmpty() ? other : preferred;
        // A method with no name in either language is skipped, so the joined text has no empty
        // place between commas.
        if (!name.isEmpty())
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

QString BillingFormat::methodName(const billing::PaymentMethodModel &method, const QString &language)
{
    return isEnglish(language) ? method.nameEn : method.nameRu;
}

QString BillingFormat::methodDescription(const billing::PaymentMethodModel &method, const QString &language)
{
    const QString &preferred = isEnglish(language) ? method.descriptionEn : method.descriptionRu;
    const QString &other = isEnglish(language) ? method.descriptionRu : method.descriptionEn;
    return preferred.isEmpty() ? other : preferred;
}

// The second path wins here, the reverse of methodIconPath, where the first one does.
QString BillingFormat::systemLogoPath(const billing::PaymentModel &system)
{
    return system.logoPath2.isEmpty() ? system.logoPath : system.logoPath2;
}

QString BillingFormat::methodIconPath(const billing::PaymentMethodModel &method)
{
    return method.iconPath.isEmpty() ? method.iconPath2 : method.iconPath;
}

QStringList BillingFormat::shownReferralLinks(const QStringList &links) const
{
    QStringList shown;
    for (const QString &link : links) {
        // Text that strict parsing rejects counts as not being on the panel and stays in the list.
        const QUrl url(link, QUrl::StrictMode);
        // The whole host is compared, so a subdomain of the panel's host is kept. Without the
        // check for an empty host setting, links that have no host would compare equal to it and
        // be dropped.
        const bool onPanel = url.isValid() && !_controlPanelHost.isEmpty()
            && url.host().compare(_controlPanelHost, Qt::CaseInsensitive) == 0;
        if (!onPanel)
            shown << link;
    }
    return shown;
}

QString BillingFormat::referralHelp(const QString &language) const
{
    const QString site = QUrl(QString::fromUtf8(build::siteUrl)).host();
    const QString second = QString::fromLatin1(secondReferralParameter);
    // The three values go in with one arg call, so a percent sign inside a value is not taken for
    // a later place marker.
    return pick(language,
                QStringLiteral("Вы можете добавить свой реферальный параметр ref или %1 к любой публичной странице "
                               "сайта %2 или панели управления %3.")
                    .arg(second, site, _controlPanelHost),
                QStringLiteral("You can add your referral parameter, ref or %1, to any public page of the %2 "
                               "web site or of the %3 control panel.")
                    .arg(second, site, _controlPanelHost));
}

// The number stands between two halves: the first must end with a space and the second begins with
// the percent sign, so 15 reads "15%" in both languages.
QString BillingFormat::couponNote(qint64 couponPercent, const QString &language)
{
    return pick(language, QStringLiteral("Новый пользователь, который воспользуется вашим купоном, получит скидку "),
                QStringLiteral("A new user who uses your coupon will receive a "))
        + QString::number(couponPercent)
        + pick(language, QStringLiteral("% и станет вашим рефералом."),
               QStringLiteral("% discount and become your referral."));
}

QVariantList BillingFormat::couponRows(const QStringList &coupons, bool canCreate)
{
    QVariantList rows;
    if (coupons.isEmpty() && canCreate) {
        rows << QVariantMap{{QStringLiteral("text"), QString()},
                            {QStringLiteral("create"), true},
                            {QStringLiteral("copy"), false}};
        return rows;
    }
    // With no coupons and no right to create one, the loop adds nothing and the list stays empty.
    for (qsizetype i = 0; i < coupons.size(); ++i) {
        rows << QVariantMap{{QStringLiteral("text"), coupons.at(i)},
                            {QStringLiteral("create"), canCreate && i == coupons.size() - 1},
                            {QStringLiteral("copy"), true}};
    }
    return rows;
}

} // namespace tervane::app

#include "moc_billing_format.cpp"
