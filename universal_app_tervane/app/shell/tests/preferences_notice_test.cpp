// A damaged preferences file found at start: the user is told once, in the chosen language, where
// the file was kept; a later start says nothing.
#include "app/navigation/navigation_service.h"
#include "app/shell/preferences_notice.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/secret_key_storage.h"
#include "shared/l10n/localization.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tervane;

namespace {

class PreferencesNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { navigation.setRootViewAttached(true); }

    // A preferences file cut off in the middle of a write.
    void damage()
    {
        QFile file(dir.filePath(QStringLiteral("preferences.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"TervaneLocalization\": \"ru\", \"Terv");
    }
    // One start of the program over the folder.
    std::shared_ptr<data::AppPreferences> start()
    {
        return data::AppPreferences::open(
            dir.path(), std::make_shared<data::KeyFileStorage>(dir.filePath(QStringLiteral("preferences.key"))));
    }

    QTemporaryDir dir;
    tervane::testing::FakeClock clock;
    app::NavigationService navigation{clock};
};

} // namespace

TEST_F(PreferencesNoticeTest, TheStartThatMovedTheFileTellsWhereItIsInBothLanguages)
{
    struct Case {
        const char *language;
        const char *expected;
    };
    const QString copy = dir.filePath(QStringLiteral("preferences.json.damaged"));
    for (const Case c : {Case{"en", "The preferences file was damaged and was kept as"},
                         Case{"ru", "Файл настроек был повреждён и сохранён как"}}) {
        SCOPED_TRACE(c.language);
        const auto l10n = shared::AppLocalizations::forLanguageCode(QString::fromLatin1(c.language));
        QFile::remove(copy);
        damage();

        const auto preferences = start();
        app::tellAboutDamagedPreferences(*preferences, navigation, l10n);
        ASSERT_TRUE(navigation.snackBars()->visible());
        EXPECT_TRUE(navigation.snackBars()->text().startsWith(QString::fromUtf8(c.expected)))
            << navigation.snackBars()->text().toStdString();
        EXPECT_TRUE(navigation.snackBars()->text().contains(copy));
        EXPECT_TRUE(QFile::exists(copy));
        navigation.snackBars()->hideCurrent();
    }

    // The next start finds the fresh file and has nothing to tell.
    ASSERT_TRUE(tervane::testing::runTask(start()->saveLocalization(QStringLiteral("en"))));
    app::tellAboutDamagedPreferences(*start(), navigation, shared::AppLocalizations());
    EXPECT_FALSE(navigation.snackBars()->visible());
}
