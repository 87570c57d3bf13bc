#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QQmlEngine;

namespace tervane::shared {
class LocalizationService;
}

namespace tervane::app {

// Makes the controls module usable in an engine: registers the packaged fonts (once per
// process), lets the engine find the modules compiled into the program, and installs the image
// provider that the controls draw pictures with. When a localisation service is given, the
// controls' built-in texts follow its language. Call before loading any QML; then set the form
// factor with setDesignSystemFormFactor when it is not the desktop.
void registerDesignSystem(QQmlEngine &engine, shared::LocalizationService *localization = nullptr);

// Registers the packaged font files; returns the families they hold. Later calls do nothing more.
QStringList registerDesignSystemFonts();

// Sets the form factor the controls draw for.
void setDesignSystemFormFactor(QQmlEngine &engine, bool isDesktop);

// Sets the language ("ru" or "en") of the controls' built-in texts in that engine.
void setDesignSystemLanguage(QQmlEngine &engine, const QString &language);

} // namespace tervane::app
