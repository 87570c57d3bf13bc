#pragma once

#include "domain/entities/access_ip_model.h"
#include "domain/entities/tags_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// The texts and small rules of the settings screens that come from state: the balance card, the
// version line, the protocol and colour choices, the chips and the paging threshold. One per
// engine; it holds nothing.
class SettingsScreensFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // The address the allowed-addresses help text uses as its example.
    static constexpr const char *accessIpExampleAddress = "203.0.113.15";
    // How close to the end of a chip list the next page is asked for.
    static constexpr double pagingThreshold = 200;

    explicit SettingsScreensFormat(QObject *parent = nullptr);

    // "12.50 $": always two decimals.
    Q_INVOKABLE [[nodiscard]] static QString balanceText(qint64 hundredths);
    // The desktop version line: the label, one space, the version (the label and a space while
    // the version is unknown).
    Q_INVOKABLE [[nodiscard]] static QString versionLine(const QString &version, const QString &languageCode);
    Q_INVOKABLE [[nodiscard]] static QString versionLabel(const QString &languageCode);

    // The protocols a user can make the default, in the enumeration's order, as
    // { value, label } with the label upper-cased; "not selected" is never offered.
    Q_INVOKABLE [[nodiscard]] static QVariantList typeProxyRows();
    // The four tag colours in the order green, blue, red, orange, as { value, name, color }.
    Q_INVOKABLE [[nodiscard]] static QVariantList tagColorDots();

    // Each address as { id, value }, in list order.
    Q_INVOKABLE [[nodiscard]] static QVariantList accessIpChips(const QList<tervane::domain::AccessIpModel> &list);
    // Each tag as { id, value, foreground, background }, in list order.
    Q_INVOKABLE [[nodiscard]] static QVariantList tagChips(const QList<tervane::domain::TagsModel> &list);

    // Whether a scroll position asks for the next page: within the threshold of the end and no
    // page loading.
    Q_INVOKABLE [[nodiscard]] static bool wantsNextPage(double position, double maxExtent, bool isLoadingPage);

    // The help text of the allowed-addresses screen.
    Q_INVOKABLE [[nodiscard]] static QString accessIpHelpText(const QString &languageCode);
};

} // namespace tervane::app
