#include "app/design/design_system.h"

#include "app/accessibility/secret_field_accessible.h"
#include "app/images/http_get.h"
#include "app/images/image_loader.h"
#include "app/images/tervane_image_provider.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"

#include <QDir>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QResource>

#include <memory>

namespace tervane::app {

namespace {

// A singleton of the controls module in an engine, reached through a throw-away component (the
// singleton exists only once the module has been imported).
QObject *controlsSingleton(QQmlEngine &engine, const QByteArray &name)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Tervane.Controls\nQtObject { readonly property QtObject target: " + name
                          + " }",
                      QUrl(QStringLiteral("qrc:/tervane/design_system_probe.qml")));
    std::unique_ptr<QObject> probe(component.create());
    if (!probe) {
        shared::Log::e(QStringLiteral("The controls module cannot be loaded: %1").arg(component.errorString()),
                       QStringLiteral("design"));
        return nullptr;
    }
    return probe->property("target").value<QObject *>();
}

// The font file as packaged. Stored uncompressed, it is used in place: given a file name instead,
// the font database keeps a copy of every file and each face in use reads its own copy again.
QByteArray fontData(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    return resource.uncompressedData();
}

} // namespace

QStringList registerDesignSystemFonts()
{
    static const QStringList families = [] {
        QStringList found;
        const QDir fonts(QStringLiteral(":/assets/fonts"));
        for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
            const int id = QFontDatabase::addApplicationFontFromData(fontData(fonts.filePath(file)));
            if (id < 0) {
                shared::Log::e(QStringLiteral("Font %1 cannot be registered").arg(file), QStringLiteral("design"));
                continue;
            }
            for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
                if (!found.contains(family))
                    found.append(family);
            }
        }
        return found;
    }();
    return families;
}

void registerDesignSystem(QQmlEngine &engine, shared::LocalizationService *localization)
{
    registerDesignSystemFonts();
    installSecretFieldAccessibility();
    // Modules compiled into the program are found under the resource root.
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto *network = new QNetworkAccessManager(&engine);
    auto *loader = new ImageLoader(networkHttpGet(network), &engine);
    engine.addImageProvider(QString::fromLatin1(TervaneImageProvider::providerId), new TervaneImageProvider(loader));

    if (localization != nullptr) {
        setDesignSystemLanguage(engine, localization->localeName());
        QPointer<QQmlEngine> guarded(&engine);
        QObject::connect(localization, &shared::LocalizationService::localizationChanged, &engine,
                         [guarded, localization] {
                             if (guarded)
                                 setDesignSystemLanguage(*guarded, localization->localeName());
                         });
    }
}

void setDesignSystemFormFactor(QQmlEngine &engine, bool isDesktop)
{
    if (QObject *formFactor = controlsSingleton(engine, "FormFactor"))
        formFactor->setProperty("isDesktop", isDesktop);
}

void setDesignSystemLanguage(QQmlEngine &engine, const QString &language)
{
    if (QObject *l10n = controlsSingleton(engine, "L10n"))
        l10n->setProperty("language", language);
}

} // namespace tervane::app
