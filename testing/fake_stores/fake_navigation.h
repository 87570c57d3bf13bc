#pragma once

#include "app/navigation/snack_bar_type.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace tervane::testing {

// The navigation the screens use, and the root view's adaptive sheet: pops, nested pushes, snack
// bars, sheets and dialogs, recorded in order; a sheet's close callback is kept for the test to run.
class FakeNavigation : public QObject {
    Q_OBJECT
public:
    // "pop", "pushNested:<location>:<path>:<prefix>", "showBottomSheet", "showAlertDialog:<true|false>",
    // "snackBar:<text>:<seconds>:<type>" (a snack bar given its type).
    QStringList calls;
    // "<text>:<seconds>" of the snack bars shown without a type.
    QStringList snackBars;
    int pops = 0;
    QQmlComponent *lastSheet = nullptr;
    QVariantMap lastSheetProperties;
    QJSValue lastCallback;
    QVariant lastExtra;
    QQmlComponent *lastDialog = nullptr;
    // The root view's adaptive panel sheet.
    QPointer<QQmlComponent> sheet;
    QVariantMap sheetProperties;

    // The sheet went, however it was closed.
    void closeSheet()
    {
        if (lastCallback.isCallable())
            lastCallback.call();
    }

    Q_INVOKABLE void pop()
    {
        calls << QStringLiteral("pop");
        ++pops;
    }
    Q_INVOKABLE void pushNested(const QString &location, const QString &path, const QString &prefix,
                                const QVariant &extra = {})
    {
        calls << QStringLiteral("pushNested:%1:%2:%3").arg(location, path, prefix);
        lastExtra = extra;
    }
    Q_INVOKABLE void showSnackBar(const QString &text, int seconds)
    {
        snackBars << QStringLiteral("%1:%2").arg(text).arg(seconds);
    }
    Q_INVOKABLE void showSnackBar(const QString &text, int seconds, tervane::app::snack_bar::SnackBarType type)
    {
        calls << QStringLiteral("snackBar:%1:%2:%3").arg(text).arg(seconds).arg(static_cast<int>(type));
    }
    Q_INVOKABLE int showBottomSheet(QQmlComponent *component, const QVariantMap &properties = {},
                                    const QJSValue &callback = {})
    {
        calls << QStringLiteral("showBottomSheet");
        lastSheet = component;
        lastSheetProperties = properties;
        lastCallback = callback;
        return 1;
    }
    Q_INVOKABLE int showAlertDialog(QQmlComponent *component, const QVariantMap & = {}, bool barrierDismissible = true)
    {
        calls << QStringLiteral("showAlertDialog:")
                     + (barrierDismissible ? QStringLiteral("true") : QStringLiteral("false"));
        lastDialog = component;
        return 1;
    }
    Q_INVOKABLE int showAdaptivePanelBottomSheet(QQmlComponent *component, const QVariantMap &properties = {})
    {
        sheet = component;
        sheetProperties = properties;
        return 1;
    }
};

} // namespace tervane::testing
