/*
 * Turns plain values and entity lists into the strings and variant maps that QML reads. Each
 * method is static and works from its arguments and constants alone, so calls need no order and
 * share no state. Choices and chips come back as lists of maps, whose string keys are the contract
 * with the views: renaming one here breaks its readers without a compile error.
 */
#include "qml/settings/settings_screens_format.h"

#include "feature_billing/domain/entities/money.h"
#include "resources/enum_texts.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"

#include <QVariantMap>

namespace tervane::app {

using shared::AppLocalizations;

SettingsScreensFormat::SettingsScreensFormat(QObject *parent)
    : QObject(parent)
{
}

QString SettingsScreensFormat::balanceText(qint64 hundredths)
{
    // The amount is a whole number of hundredths, so 1250 gives "12.50 $". The currency sign is
    // fixed and does not follow the language.
    return billing::Money::fromHundredths(hundredths).toTwoDecimals() + QStringLiteral(" $");
}

QString SettingsScreensFormat::versionLabel(const QString &languageCode)
{
    return AppLocalizations::forLanguageCode(languageCode)
        .pick(QStringLiteral("Версия Tervane"), QStringLiteral("Tervane version"));
}

QString SettingsScreensFormat::versionLine(const QString &version, const QString &languageCode)
{
    return versionLabel(languageCode) + QLatin1Char(' ') + version;
}

QVariantList SettingsScreensFormat::typeProxyRows()
{
    using shared::TypeProxyEnum;
    QVariantList rows;
    // The list is written out by hand, so a protocol added to the enumeration is not offered until
    // it is added here too.
    for (const TypeProxyEnum value :
         {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::shadowsocks, TypeProxyEnum::vless}) {
        rows.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(value)},
                                {QStringLiteral("label"), shared::label(value).toUpper()}});
    }
    return rows;
}

QVariantList SettingsScreensFormat::tagColorDots()
{
    using shared::TagsColor;
    QVariantList dots;
    for (const TagsColor color : {TagsColor::green, TagsColor::blue, TagsColor::red, TagsColor::orange}) {
        // The colour's string value serves both as the name handed to the view and as the key from
        // which its foreground colour is parsed.
        const QString name = shared::value(color);
        dots.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(color)},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("color"), parseForegroundTagColor(name)}});
    }
    return dots;
}

QVariantList SettingsScreensFormat::accessIpChips(const QList<domain::AccessIpModel> &list)
{
    QVariantList chips;
    chips.reserve(list.size());
    // The id is passed as text, unlike the numeric value in typeProxyRows, so a view that hands it
    // back to code expecting a number has to convert it.
    for (const domain::AccessIpModel &entry : list)
        chips.append(
            QVariantMap{{QStringLiteral("id"), QString::number(entry.id)}, {QStringLiteral("value"), entry.value}});
    return chips;
}

QVariantList SettingsScreensFormat::tagChips(const QList<domain::TagsModel> &list)
{
    QVariantList chips;
    chips.reserve(list.size());
    for (const domain::TagsModel &tag : list) {
        // One name yields both colours of the chip, which keeps its text and background a matching
        // pair.
        const QString name = shared::value(tag.color);
        chips.append(QVariantMap{{QStringLiteral("id"), QString::number(tag.id)},
                                 {QStringLiteral("value"), tag.value},
                                 {QStringLiteral("foreground"), parseForegroundTagColor(name)},
                                 {QStringLiteral("background"), parseBackgroundTagColor(name)}});
    }
    return chips;
}

bool SettingsScreensFormat::wantsNextPage(double position, double maxExtent, bool isLoadingPage)
{
    // With an extent of 1000 the next page is due from position 800 on. An extent of 200 or less
    // qualifies at position 0, so a short list asks at once. Whether more pages exist is not
    // considered here; that is for the caller to know.
    return !isLoadingPage && position >= maxExtent - pagingThreshold;
}

QString SettingsScreensFormat::accessIpHelpText(const QString &languageCode)
{
    const QString example = QString::fromLatin1(accessIpExampleAddress);
    // Cutting at the last dot leaves the first three numbers without a trailing dot, which is why
    // the pattern adds its own.
    const QString prefix = example.left(example.lastIndexOf(QLatin1Char('.')));
    const QString pattern = prefix + QStringLiteral(".*");
    // Both languages are filled in before pick chooses one, so both texts must use the
    // placeholders alike: %1 the pattern, %2 the full example, %3 the bare prefix.
    return AppLocalizations::forLanguageCode(languageCode)
        .pick(QStringLiteral("Чтобы разрешить целый диапазон адресов, введите первые три числа адреса, точку и "
                             "звездочку, например %1 вместо %2. Тогда доступ к прокси будет разрешен со всех "
                             "адресов, которые начинаются с %3.")
                  .arg(pattern, example, prefix),
              QStringLiteral("To allow a whole range of addresses, enter the first three numbers of the address "
                             "followed by a dot and an asterisk, for example %1 instead of %2. Access to the proxy "
                             "is then allowed from every address that begins with %3.")
                  .arg(pattern, example, prefix));
}

} // namespace tervane::app

#include "moc_settings_screens_format.cpp"
