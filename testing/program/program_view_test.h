#pragma once

#include "testing/program/program_test.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/qml_harness/view_queries.h"

#include <QList>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tervane::testing {

// The singleton `type` of the QML module `module` as the harness's engine made it (a screen
// formatter, to set its clock), or null with the test failed.
template<typename Singleton>
[[nodiscard]] Singleton *qmlSingleton(QmlHarness &harness, const char *module, const char *type)
{
    QQmlComponent probe(&harness.engine());
    probe.setData(QByteArray("import QtQml\nimport ") + module
                      + "\nQtObject { readonly property QtObject target: " + type + " }",
                  QUrl(QStringLiteral("qrc:/tests/singleton_probe.qml")));
    const std::unique_ptr<QObject> probed(probe.create());
    EXPECT_NE(probed, nullptr) << probe.errorString().toStdString();
    auto *singleton = probed ? qobject_cast<Singleton *>(probed->property("target").value<QObject *>()) : nullptr;
    EXPECT_NE(singleton, nullptr) << module << " " << type;
    return singleton;
}

// The program's screens in an offscreen QML harness (`harness`) over the program's stores
// (ProgramTest). The views end before the program whose stores they read, and any QML warning of
// theirs fails the test.
class ProgramViewTest : public ProgramTest {
protected:
    explicit ProgramViewTest(QSize windowSize, Face face = Face::headless)
        : ProgramTest(face)
        , ownHarness(std::make_unique<QmlHarness>(windowSize))
    {
    }

    void TearDown() override
    {
        closeViews();
        closeWorld();
    }
    // The views end; a QML warning they gave fails the test.
    void closeViews()
    {
        if (!ownHarness)
            return;
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
        ownHarness.reset();
    }

    // Runs the event loop, the clock standing still, until `condition` holds (the server's answers
    // to a tap), and the views follow.
    void waitUntil(const std::function<bool()> &condition)
    {
        ASSERT_TRUE(answered(condition));
        harness.settle();
    }
    // The same where a store pauses on its clock: the clock moves on whenever nothing else can
    // happen.
    void waitOnClockUntil(const std::function<bool()> &condition)
    {
        ASSERT_TRUE(settleUntil(condition));
        harness.settle();
    }

    // The item of that name in the views; the test fails when there is none.
    [[nodiscard]] QQuickItem *item(const char *objectName) { return expectItem(harness, objectName); }
    // The visible items of that name, in the views' order.
    [[nodiscard]] QList<QQuickItem *> visibleAll(const char *objectName)
    {
        QList<QQuickItem *> visible;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                visible << found;
        }
        return visible;
    }
    // Types `text` into the named field's input, the keyboard focus put there first.
    void typeIntoInput(const char *fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        QQuickItem *input = field ? field->property("inputItem").value<QQuickItem *>() : nullptr;
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness.typeText(text);
        harness.settle();
    }

    // How many requests of `method` to exactly `path` the fake web API has had.
    [[nodiscard]] qsizetype requestsTo(const char *method, const QString &path) const
    {
        qsizetype count = 0;
        for (const auto &request : api.journal())
            count += request.method == QLatin1String(method) && request.path == path;
        return count;
    }

    std::unique_ptr<QmlHarness> ownHarness;
    QmlHarness &harness = *ownHarness;
};

} // namespace tervane::testing
