/*
 * Checks how ApiBaseUrlSwitcher picks the next base URL, ignores URLs it does not know and copes
 * with a list that changes. The fixture feeds the list through an environment variable, and the
 * switcher, built before a test sets that list, has to pick up the new value on a later call.
 */
#include "data/network/api_base_url_switcher.h"

#include "shared/constants/runtime_flavor.h"
#include "testing/support/test_environment.h"

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

const QString primary = QStringLiteral("https://one.test/api/web/v1/1");
const QString second = QStringLiteral("https://two.test/api/web/v1/1");
const QString third = QStringLiteral("https://three.test/api/web/v1/1");

class ApiBaseUrlSwitcherTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so a list left behind would reach later tests.
    void TearDown() override { tervane::testing::clearTestEnvironment("TERVANE_API_BASE_URLS"); }
    static void setUrls(const QStringList &urls)
    {
        tervane::testing::setTestEnvironment("TERVANE_API_BASE_URLS", urls.join(',').toUtf8());
    }

    ApiBaseUrlSwitcher switcher{std::make_shared<shared::RuntimeFlavor>()};
};

TEST_F(ApiBaseUrlSwitcherTest, SwitchesToTheNextUrlAndWrapsRound)
{
    setUrls({primary, second, third});
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
    EXPECT_TRUE(switcher.hasFallback());
    EXPECT_EQ(switcher.switchToNextAfter(primary), second);
    EXPECT_EQ(switcher.activeBaseUrl(), second);
    // Two requests failing on the same URL move the index to the same place.
    EXPECT_EQ(switcher.switchToNextAfter(primary), second);
    // The step counts from the URL passed in, not from the active one: second is active, yet the
    // answer is the one after third, which wraps to primary.
    EXPECT_EQ(switcher.switchToNextAfter(third), primary);
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
}

TEST_F(ApiBaseUrlSwitcherTest, UnknownUrlsAndSingleListsChangeNothing)
{
    setUrls({primary, second});
    switcher.setActiveUrl(second);
    EXPECT_EQ(switcher.switchToNextAfter(QStringLiteral("https://elsewhere.test")), std::nullopt);
    // An unknown URL must leave the active one alone, not fall back to primary; second was made
    // active first so that the two outcomes differ.
    switcher.setActiveUrl(QStringLiteral("https://elsewhere.test"));
    EXPECT_EQ(switcher.activeBaseUrl(), second);

    setUrls({primary});
    EXPECT_FALSE(switcher.hasFallback());
    // The list got shorter than the index: back to the first URL.
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
    EXPECT_EQ(switcher.switchToNextAfter(primary), std::nullopt);
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
}

TEST_F(ApiBaseUrlSwitcherTest, ResetGoesBackToThePrimary)
{
    setUrls({primary, second});
    switcher.setActiveUrl(second);
    switcher.resetToPrimary();
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
}

} // namespace
} // namespace tervane::data
