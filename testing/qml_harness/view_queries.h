#pragma once

#include "testing/qml_harness/qml_harness.h"

#include <gtest/gtest.h>

namespace tervane::testing {

// The item of that objectName in the harness's view; the test fails when the view has none.
[[nodiscard]] inline QQuickItem *expectItem(const QmlHarness &harness, const QString &objectName)
{
    QQuickItem *found = harness.find(objectName);
    EXPECT_NE(found, nullptr) << "no item " << objectName.toStdString();
    return found;
}

[[nodiscard]] inline QQuickItem *expectItem(const QmlHarness &harness, const char *objectName)
{
    return expectItem(harness, QString::fromLatin1(objectName));
}

} // namespace tervane::testing
