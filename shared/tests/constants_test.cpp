/*
 * Checks the values that the flavour, the enums and the localisation helpers give for known input,
 * and what they answer to input they don't know. The address tests share the process environment:
 * the variable is cleared before the built-in lists are read and again after the override, so
 * their order doesn't matter. The enum and language tests mostly walk a table of inputs and
 * expected values.
 */
#include "shared/constants/runtime_flavor.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"
#include "testing/support/test_environment.h"

#include <gtest/gtest.h>

using namespace tervane::shared;

TEST(UrlConstants, FollowTheFlavourAtEachRead)
{
    tervane::testing::clearTestEnvironment("TERVANE_API_BASE_URLS");
    RuntimeFlavor flavor(Flavor::production);
    const QStringList production = flavor.apiBaseUrls();
    ASSERT_EQ(production.size(), 2);
    // The same object is switched between the two reads, so a list fixed at construction would
    // fail the size check below.
    flavor.setFlavor(Flavor::develop);
    const QStringList develop = flavor.apiBaseUrls();
    ASSERT_EQ(develop.size(), 1);
    for (const auto &url : production + develop) {
        EXPECT_TRUE(url.startsWith(QStringLiteral("https://"))) << url.toStdString();
        EXPECT_TRUE(url.endsWith(QStringLiteral("/api/web/v1/1"))) << url.toStdString();
    }
    // The single address is the first of the list for the flavour now set.
    EXPECT_EQ(flavor.apiBaseUrl(), develop.first());
}

TEST(UrlConstants, EnvironmentOverrideReplacesTheLists)
{
    // The entries are separated by a comma and a space, while the expected addresses have no
    // space: the blanks around an entry are dropped.
    tervane::testing::setTestEnvironment("TERVANE_API_BASE_URLS",
                                         "https://127.0.0.1:1/api/web/v1/1, https://127.0.0.1:2/api/web/v1/1");
    EXPECT_EQ(RuntimeFlavor().apiBaseUrls(),
              (QStringList{QStringLiteral("https://127.0.0.1:1/api/web/v1/1"),
                           QStringLiteral("https://127.0.0.1:2/api/web/v1/1")}));
    tervane::testing::clearTestEnvironment("TERVANE_API_BASE_URLS");
}

TEST(SharedEnums, PrintAndParseByName)
{
    EXPECT_EQ(enumText(StateProxy::pending), QStringLiteral("StateProxy.pending"));
    EXPECT_EQ(enumName(TimeUnit::month), QStringLiteral("month"));
    // Parsing takes the bare value name, without the type prefix that enumText() prints. An
    // unknown or null name gives no value instead of falling back to some default.
    EXPECT_EQ(enumFromName<StateProxy>(QStringLiteral("off")), StateProxy::off);
    EXPECT_EQ(enumFromName<StateProxy>(QStringLiteral("sideways")), std::nullopt);
    EXPECT_EQ(enumFromName<StateProxy>(QString()), std::nullopt);
    EXPECT_EQ(toString(Flavor::develop), QStringLiteral("Flavor.develop"));
}

TEST(SharedEnums, SubscriptionTypesCarryTheirConstants)
{
    struct Case {
        SubscriptionType type;
        const char *key, *shortName, *typeText;
        std::optional<IpType> ipType;
        std::optional<IpVersion> ipVersion;
    };
    // The type text can't be derived from the key: it is "shared_ipv4" for ipv4, yet plain "ipv6"
    // for ipv6 although that one is dedicated too. MTProxy has neither an IP type nor a version,
    // hence the empty optionals.
    const Case cases[] = {
        {SubscriptionType::ipv4, "ipv4", "IPv4", "shared_ipv4", IpType::shared, IpVersion::four},
        {SubscriptionType::ipv4vip, "ipv4vip", "IPv4VIP", "dedicated_ipv4", IpType::dedicated, IpVersion::four},
        {SubscriptionType::ipv6, "ipv6", "IPv6", "ipv6", IpType::dedicated, IpVersion::six},
        {SubscriptionType::mtproxy, "mtproxy", "MTProto", "mtproxy", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto &i = info(c.type);
        EXPECT_EQ(i.key, QLatin1String(c.key));
        EXPECT_EQ(i.shortName, QLatin1String(c.shortName));
        EXPECT_EQ(i.typeText, QLatin1String(c.typeText));
        EXPECT_EQ(i.ipType, c.ipType);
        EXPECT_EQ(i.ipVersion, c.ipVersion);
    }
    EXPECT_EQ(toInt(IpType::dedicated), 1);
    EXPECT_EQ(toInt(IpType::shared), 2);
    // The version is converted from the protocol number itself, 6, not from a position in the
    // enum. IP types are numbered 1 and 2, so 3 is out of range and gives no value.
    EXPECT_EQ(ipVersionFromInt(6), IpVersion::six);
    EXPECT_EQ(ipTypeFromInt(3), std::nullopt);
}

TEST(Localisation, LanguageCodesMapToLocales)
{
    struct Case {
        const char *code;
        LocaleEnum expected;
    };
    // Letter case is ignored, and each code here other than Russian, the empty one included, ends
    // at English.
    const Case cases[] = {{"ru", LocaleEnum::ru}, {"RU", LocaleEnum::ru}, {"en", LocaleEnum::en},
                          {"de", LocaleEnum::en}, {"", LocaleEnum::en}};
    for (const auto &c : cases)
        EXPECT_EQ(localeFromLanguageCode(QLatin1String(c.code)), c.expected) << c.code;
    // "iw" is the old code for Hebrew and is first turned into "he". There is no locale for that,
    // so the lookup then falls back to English.
    EXPECT_EQ(canonicalLanguageCode(QStringLiteral("iw")), QStringLiteral("he"));
    EXPECT_EQ(localeFromLanguageCode(canonicalLanguageCode(QStringLiteral("iw"))), LocaleEnum::en);
    EXPECT_EQ(countryCode(LocaleEnum::en), QStringLiteral("US"));
    EXPECT_EQ(secondCode(LocaleEnum::ru), QStringLiteral("RU"));
}

TEST(Localisation, TextPairsFollowTheCurrentLocalisation)
{
    LocalizationService service;
    // The pair is given as Russian, then English. A service whose localisation was never set picks
    // the English text.
    EXPECT_EQ(service.tr2(QStringLiteral("Да"), QStringLiteral("Yes")), QStringLiteral("Yes"));
    service.setLocalizations(AppLocalizations(LocaleEnum::ru));
    EXPECT_EQ(service.tr2(QStringLiteral("Да"), QStringLiteral("Yes")), QStringLiteral("Да"));
    EXPECT_EQ(service.localeName(), QStringLiteral("ru"));
}
