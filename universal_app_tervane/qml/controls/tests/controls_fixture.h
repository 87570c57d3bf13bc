#pragma once

#include "testing/qml_harness/qml_harness.h"

#include <QAccessible>
#include <QColor>
#include <QVariant>

#include <algorithm>

#include <gtest/gtest.h>

namespace tervane::testing {

// Loads a snippet that uses the controls module; fails the test when it cannot be made or the
// engine warned.
class ControlsTest : public ::testing::Test {
protected:
    QmlHarness harness{QSize(480, 640)};

    QQuickItem *load(const QByteArray &body, const QVariantMap &properties = {})
    {
        QQuickItem *root = harness.loadInline("import QtQuick\nimport Tervane.Controls\n" + body, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        return root;
    }
    QQuickItem *item(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    template<typename T>
    T prop(QObject *object, const char *name)
    {
        return object->property(name).value<T>();
    }
    // The name an assistive tool reads for the item.
    static QString accessibleName(QQuickItem *item)
    {
        QAccessibleInterface *accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
    // Warnings a test provokes on purpose (a missing picture), matched as substrings.
    QStringList expectedWarnings;

    void TearDown() override
    {
        QStringList unexpected;
        for (const QString &warning : harness.warnings()) {
            const bool expected = std::any_of(expectedWarnings.begin(), expectedWarnings.end(),
                                              [&](const QString &part) { return warning.contains(part); });
            if (!expected)
                unexpected.append(warning);
        }
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    }
};

} // namespace tervane::testing
