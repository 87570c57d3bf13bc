/*
 * Turns a country code into the path of a packaged flag image, with the placeholder as the
 * fallback.
 */
#include "assets/asset_paths.h"

#include <QFile>
#include <QRegularExpression>

namespace tervane::assets {

QString flagPlaceholderPath()
{
    return QStringLiteral("assets/images/flag_placeholder.svg");
}

QString flagAssetPath(const QString &countryCode)
{
    static const QRegularExpression twoLetters(QStringLiteral(R"(\A[A-Za-z]{2}\z)"));
    if (!twoLetters.match(countryCode).hasMatch())
        return flagPlaceholderPath();
    // "EE" gives assets/flags/ee.svg; the ":/" prefix is used only to look the file up in the
    // resources and is not returned.
    const QString path = QStringLiteral("assets/flags/%1.svg").arg(countryCode.toLower());
    return QFile::exists(QStringLiteral(":/") + path) ? path : flagPlaceholderPath();
}

} // namespace tervane::assets
