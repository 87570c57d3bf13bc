/*
 * Pins the text and integer forms of the shared and domain enums in both directions: from member
 * to label, wire value or name, and back. Reverse lookups give an optional, so unknown input is
 * expected as std::nullopt and not as some default member. The tests share no state and can run in
 * any order.
 */
#include "domain/enums/domain_enums.h"
#include "shared/enums/shared_enums.h"

#include <gtest/gtest.h>

using namespace tervane::shared;
using tervane::domain::SessionState;

TEST(EnumsTest, TypeProxyLabelsAndApiNames)
{
    struct Case {
        TypeProxyEnum value;
        QString label;
        QString apiName;
    };
    // none has a label but an empty API name, and its label still maps back to none, not to
    // std::nullopt.
    const Case cases[] = {
        {TypeProxyEnum::http, QStringLiteral("HTTP"), QStringLiteral("http")},
        {TypeProxyEnum::socks, QStringLiteral("SOCKS5"), QStringLiteral("socks5")},
        {TypeProxyEnum::shadowsocks, QStringLiteral("Shadowsocks"), QStringLiteral("shadowsocks")},
        {TypeProxyEnum::vless, QStringLiteral("VLESS"), QStringLiteral("vless")},
        {TypeProxyEnum::none, QStringLiteral("Not selected"), QString()},
    };
    for (const auto &c : cases) {
        // The rows share the same EXPECT lines, so the label in the trace tells which row failed.
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(label(c.value), c.label);
        EXPECT_EQ(apiProtocolName(c.value), c.apiName);
        EXPECT_EQ(typeProxyFromLabel(c.label), c.value);
    }
    // A stored choice is read by label: the name "socks" is no label.
    EXPECT_EQ(typeProxyFromLabel(QStringLiteral("socks")), std::nullopt);
    EXPECT_EQ(typeProxyFromLabel(QStringLiteral("HTTP(S)")), std::nullopt);
}

TEST(EnumsTest, CarriedWireValues)
{
    EXPECT_EQ(value(StatusProxy::active), QStringLiteral("active"));
    EXPECT_EQ(value(StatusProxy::deleted), QStringLiteral("deleted"));
    EXPECT_EQ(value(TagsColor::orange), QStringLiteral("orange"));
    EXPECT_EQ(tagsColorFromValue(QStringLiteral("red")), TagsColor::red);
    EXPECT_EQ(tagsColorFromValue(QStringLiteral("purple")), std::nullopt);
    EXPECT_EQ(tagsColorFromValue(QStringLiteral("Red")), std::nullopt);

    // Codes start at 1 while the cast starts at 0: index 0 pairs with code 1, index 4 with code 5.
    const int departmentCodes[] = {1, 2, 3, 4, 5};
    for (int index = 0; index < 5; ++index) {
        const auto department = static_cast<SupportDepartmentType>(index);
        EXPECT_EQ(value(department), departmentCodes[index]);
        EXPECT_EQ(supportDepartmentFromValue(departmentCodes[index]), department);
    }
    // Both neighbours of the range 1 to 5 are refused, so a raw index 0 does not pass for a code.
    EXPECT_EQ(supportDepartmentFromValue(0), std::nullopt);
    EXPECT_EQ(supportDepartmentFromValue(6), std::nullopt);

    EXPECT_EQ(toInt(IpType::shared), 2);
    // The integer 2 belongs to shared, and the next one up has no member.
    EXPECT_EQ(ipTypeFromInt(3), std::nullopt);
    EXPECT_EQ(ipVersionFromInt(6), IpVersion::six);
}

TEST(EnumsTest, NamesAndTextForms)
{
    EXPECT_EQ(enumName(SessionState::authenticated), QStringLiteral("authenticated"));
    EXPECT_EQ(enumText(SessionState::guest), QStringLiteral("SessionState.guest"));
    EXPECT_EQ(enumText(ProxyAnonymityLevel::unknown), QStringLiteral("ProxyAnonymityLevel.unknown"));
    EXPECT_EQ(enumFromName<SessionState>(QStringLiteral("guest")), SessionState::guest);
    // Letter case matters: a near miss is no name.
    EXPECT_EQ(enumFromName<SessionState>(QStringLiteral("Guest")), std::nullopt);
    EXPECT_EQ(enumFromName<tervane::domain::SelectedProxySource>(QStringLiteral("local")),
              tervane::domain::SelectedProxySource::local);
}
