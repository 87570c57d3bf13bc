// The update page of "/force_update" and the soft-update dialog, in both languages, over a version
// check whose preferences and browser hand-off are recorded: each button reaches the check, and
// the store's own link is refused by the program's allow-list before its web page opens.
#include "app/design/design_system.h"
#include "app/logic/main/main_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/navigation_service.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

// The program's QML plugins are imported once for this executable, by the sign-in view test.

using namespace tervane;

namespace {

// Runs the forced-update page and the soft-update dialog once per language, with the version check
// service built over lambdas that record what it asks for. A click travels from the QML button
// into the service, which calls back into the fixture's lists of asked links and saved dismissals,
// and the tests compare those lists. No browser or real preferences are touched. Each row of
// expected wording also carries the language code that SetUp applies before a view is loaded.
struct Texts {
    const char *language;
    const char *title;
    const char *text;
    // Expected on the page's button and again in the dialog, so one wording must fit both.
    const char *update;
    const char *later;
    const char *dialogTitle;
    const char *dialogText;
};

// The lambdas given to the service capture this fixture, so the service must not outlive it; gtest
// makes a fresh fixture for each test and language.
class UpdateViewTest : public ::testing::TestWithParam<Texts> {
protected:
    void SetUp() override
    {
        app::VersionCheckService::Dependencies dependencies;
        // The arguments come by value so that the coroutine frame owns its copies.
        dependencies.saveSoftUpdateDismissal = [this](QString version, qint64 atMs) -> QCoro::Task<bool> {
            dismissals << std::make_pair(version, atMs);
            co_return true;
        };
        // A fixed time lets the saved dismissal be compared exactly.
        dependencies.nowMs = [] { return qint64(1'765'000'000'000); };
        // The program's hand-off: only the links its allow-list takes are opened.
        dependencies.openUrl = [this](QString url) -> QCoro::Task<bool> {
            asked << url;
            co_return app::MainService::isAllowedExternalScheme(QUrl(url).scheme());
        };
        dependencies.storeAppId = QStringLiteral("com.tervane.app");
        dependencies.storeWebUrl = QStringLiteral("https://store.example.test/apps/details");
        versionCheck = std::make_unique<app::VersionCheckService>(std::move(dependencies));
        app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(GetParam().language));
    }
    // Runs after the test body, so a view that passes its checks but logs a QML warning still
    // fails.
    void TearDown() override
    {
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
    }

    // A missing or hidden-from-search item gives an empty string, which fails the comparison with
    // the expected wording instead of crashing.
    [[nodiscard]] QString text(const char *objectName) const
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        return found ? found->property("text").toString() : QString();
    }
    // The visible text of a button: its own text, or its label's.
    [[nodiscard]] QStringList texts() const
    {
        QStringList all;
        QList<QQuickItem *> pending{harness.root()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // isVisible() is also false under a hidden parent, so queuing the children of hidden
            // items adds none of their texts.
            if (item->isVisible() && item->property("text").isValid())
                all << item->property("text").toString();
            pending << item->childItems();
        }
        return all;
    }

    // Order matters, as the lists are compared whole: each link carries the app id set in SetUp.
    const QStringList expectedStoreLinks{QStringLiteral("market://details?id=com.tervane.app"),
                                         QStringLiteral("https://store.example.test/apps/details?id=com.tervane.app")};

    QList<std::pair<QString, qint64>> dismissals;
    QStringList asked;
    std::unique_ptr<app::VersionCheckService> versionCheck;
    // Members are destroyed in reverse order, so the harness goes before the service whose raw
    // pointer the views receive.
    tervane::testing::QmlHarness harness{QSize(800, 600)};
};

TEST_P(UpdateViewTest, TheUpdatePageOpensTheStore)
{
    QQuickItem *page = harness.loadInline("import QtQuick\nimport Tervane.Splash\nForceUpdateView {}\n",
                                          {{QStringLiteral("versionCheck"), QVariant::fromValue<QObject *>(versionCheck.get())},
                                           {QStringLiteral("width"), 800},
                                           {QStringLiteral("height"), 600}});
    ASSERT_NE(page, nullptr) << harness.warnings().join(u'\n').toStdString();
    harness.settle();
    EXPECT_EQ(text("forceUpdateTitle"), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(text("forceUpdateText"), QString::fromUtf8(GetParam().text));
    QQuickItem *button = harness.find(QStringLiteral("forceUpdateButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), QString::fromUtf8(GetParam().update));

    harness.click(button);
    // The second link is asked for only after the first is answered, so the click alone does not
    // guarantee both.
    ASSERT_TRUE(harness.processUntil([&] { return asked.size() == 2; }));
    EXPECT_EQ(asked, expectedStoreLinks) << "the store's own link first, refused, then its web page";
    EXPECT_TRUE(dismissals.isEmpty());
}

TEST_P(UpdateViewTest, TheSoftUpdateDialogsButtonsReachTheCheckAndClose)
{
    tervane::testing::FakeClock clock;
    // Holds on to the clock, so it is declared after it.
    app::NavigationService navigation(clock);
    for (const char *button : {"softUpdateLater", "softUpdateUpdate"}) {
        SCOPED_TRACE(button);
        // Both passes share one fixture; without clearing, the second would also see the first
        // one's records.
        asked.clear();
        dismissals.clear();
        // Supplies only an id to close: the dialog itself is loaded by the harness and tied to
        // this overlay through overlayId.
        const int overlay = navigation.overlays()->open({}, {});
        ASSERT_TRUE(navigation.overlays()->isOpen(overlay));
        QQuickItem *dialog = harness.loadInline(
            "import QtQuick\nimport Tervane.Splash\nSoftUpdateDialog {}\n",
            {{QStringLiteral("versionCheck"), QVariant::fromValue<QObject *>(versionCheck.get())},
             {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)},
             {QStringLiteral("overlayId"), overlay},
             {QStringLiteral("width"), 320}});
        ASSERT_NE(dialog, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        EXPECT_EQ(text("softUpdateTitle"), QString::fromUtf8(GetParam().dialogTitle));
        EXPECT_EQ(text("softUpdateText"), QString::fromUtf8(GetParam().dialogText));
        const QStringList shown = texts();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(GetParam().later)));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(GetParam().update)));
        EXPECT_EQ(harness.find(QStringLiteral("softUpdateUpdateText"))->property("color").value<QColor>(),
                  QColor(0xE2, 0x3A, 0x3A));

        harness.click(harness.find(QString::fromLatin1(button)));
        // Waiting for the close comes before reading the lists, since the button's action may
        // still be running right after the click.
        ASSERT_TRUE(harness.processUntil([&] { return !navigation.overlays()->isOpen(overlay); }))
            << "the dialog closes once its action has ended";
        if (QString::fromLatin1(button) == u"softUpdateLater") {
            // Asserted rather than expected, because first() on an empty list is invalid.
            ASSERT_EQ(dismissals.size(), 1);
            EXPECT_EQ(dismissals.first(), std::make_pair(QString(), qint64(1'765'000'000'000)));
            EXPECT_TRUE(asked.isEmpty());
        } else {
            EXPECT_EQ(asked, expectedStoreLinks);
            EXPECT_TRUE(dismissals.isEmpty());
        }
    }
}

// Two tests over two rows make four runs. The language becomes the name's suffix, as in
// BothLanguages/UpdateViewTest.TheUpdatePageOpensTheStore/en, so it must be unique and hold only
// letters, digits or underscores. The strings fill the struct by position.
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, UpdateViewTest,
    ::testing::Values(
        Texts{"en", "Update required",
              "A new version of the app is available. Please update to continue using Tervane.", "Update", "Later",
              "Update available", "A new version of Tervane is available. We recommend updating to the latest version."},
        Texts{"ru", "Требуется обновление",
              "Доступна новая версия приложения. Обновите его, чтобы продолжить пользоваться Tervane.", "Обновить",
              "Позже", "Доступно обновление",
              "Вышла новая версия Tervane. Рекомендуем обновиться до последней версии."}),
    [](const auto &info) { return std::string(info.param.language); });

} // namespace
