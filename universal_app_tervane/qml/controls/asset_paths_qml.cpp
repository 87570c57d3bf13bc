/*
 * Answers QML's asset questions by looking paths up in the Qt resource system and passing country
 * codes, trimmed, to the shared flag lookup.
 */
#include "asset_paths_qml.h"

#include "assets/asset_paths.h"

#include <QFile>

namespace tervane::controls {

AssetPaths::AssetPaths(QObject *parent)
    : QObject(parent)
{
}

bool AssetPaths::exists(const QString &assetPath) const
{
    // The empty path is refused first, since ":/" alone would name the resource root.
    return !assetPath.isEmpty() && QFile::exists(QStringLiteral(":/") + assetPath);
}

QString AssetPaths::flagPath(const QString &countryCode) const
{
    return assets::flagAssetPath(countryCode.trimmed());
}

} // namespace tervane::controls

#include "moc_asset_paths_qml.cpp"
