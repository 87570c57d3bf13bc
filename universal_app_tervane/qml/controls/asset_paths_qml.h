#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tervane::controls {

// The packaged assets as the views ask about them: whether one is there, and a country's flag.
// A picture that is not packaged is known missing before anything tries to load it.
class AssetPaths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AssetPaths(QObject *parent = nullptr);

    // Whether "assets/..." names a packaged file.
    Q_INVOKABLE [[nodiscard]] bool exists(const QString &assetPath) const;
    // The flag of a two-letter code (any case), or the neutral placeholder.
    Q_INVOKABLE [[nodiscard]] QString flagPath(const QString &countryCode) const;
};

} // namespace tervane::controls
