// What the connect tab says of a failed connect, in both languages.
#include "vpn/core/connect_failure_texts.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;

// The code is looked at before the message: an unsupported platform gets its fixed translated text
// even though the failure carries "x". With the connect_failed code, an empty message gives the
// general translated text, and a message that is there is shown as it stands, so its English and
// Russian columns are equal.
TEST(ConnectFailureTextTest, TheCoresTextOrThePlatformsOrAGeneralOne)
{
    struct Case {
        const char *name;
        ConnectFailure failure;
        QString english;
        QString russian;
    };
    const Case cases[] = {
        {"unsupported platform", {connect_failure_codes::unsupportedPlatform, QStringLiteral("x")},
         QStringLiteral("Sing-box VPN is not supported on this platform"),
         QStringLiteral("Sing-box VPN не поддерживается на этой платформе")},
        {"a failure without a message", {connect_failure_codes::connectFailed, QString()},
         QStringLiteral("Connection failed"), QStringLiteral("Не удалось подключиться")},
        {"the core's own text", {connect_failure_codes::connectFailed, QStringLiteral("The VPN service did not start.")},
         QStringLiteral("The VPN service did not start."), QStringLiteral("The VPN service did not start.")},
    };
    for (const Case &c : cases) {
        // Both expectations sit on the same lines for each row, so only this trace tells which row
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(connectFailureText(c.failure, shared::AppLocalizations(shared::LocaleEnum::en)), c.english);
        EXPECT_EQ(connectFailureText(c.failure, shared::AppLocalizations(shared::LocaleEnum::ru)), c.russian);
    }
}
