/*
 * Checks the behaviour that the domain entities share: offered protocols, default values,
 * equality, copying, log text and access by property name. Most proxy tests start from one filled
 * sample and change or print it. Table-driven cases run in a loop under a trace that identifies
 * the failing row.
 */
#include "domain/entities/auth_response_model.h"
#include "domain/entities/debug_settings_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

using namespace tervane::domain;
using tervane::shared::TagsColor;
using tervane::shared::TypeProxyEnum;

namespace {

ProxyModel fullProxy()
{
    // Designated initialisers must follow the declaration order of the fields. Fields not named
    // keep their defaults, and the text test relies on that for typeProtocol and comment. Two tags
    // are needed so that their order can be tested.
    return ProxyModel{
        .id = 12,
        .ip = QStringLiteral("198.51.100.7"),
        .portHttp = 8080,
        .portSocks5 = 1080,
        .username = QStringLiteral("user"),
        .password = QStringLiteral("s3cret-pass"),
        .tags = {TagsModel{.id = 1, .value = QStringLiteral("work"), .color = TagsColor::red},
                 TagsModel{.id = 2, .value = QStringLiteral("home"), .color = TagsColor::blue}},
    };
}

} // namespace

TEST(ProxyModelTest, ProtocolsOfferedFollowPortsCredentialsAndFlags)
{
    struct Case {
        const char *name;
        ProxyModel proxy;
        bool hasHttp;
        bool hasSocks5;
        QList<TypeProxyEnum> protocols;
    };
    const QString user = QStringLiteral("u");
    const QString pass = QStringLiteral("p");
    // A port alone offers nothing: with port 8080 and user "u" but no password, hasHttp() is false
    // and the list stays empty. The vless and shadowsocks flags need neither port nor credentials.
    // The expected lists also fix the order: http, socks, vless, shadowsocks.
    const Case cases[] = {
        {"empty proxy", ProxyModel{}, false, false, {}},
        {"http port, no password", ProxyModel{.portHttp = 8080, .username = user}, false, false, {}},
        {"socks port, no user name", ProxyModel{.portSocks5 = 1080, .password = pass}, false, false, {}},
        {"both ports and credentials",
         ProxyModel{.portHttp = 8080, .portSocks5 = 1080, .username = user, .password = pass}, true, true,
         {TypeProxyEnum::http, TypeProxyEnum::socks}},
        {"links only, in fixed order", ProxyModel{.vlessEnabled = true, .shadowsocksEnabled = true}, false, false,
         {TypeProxyEnum::vless, TypeProxyEnum::shadowsocks}},
        {"everything",
         ProxyModel{.portHttp = 1, .portSocks5 = 2, .username = user, .password = pass, .vlessEnabled = true,
                    .shadowsocksEnabled = true},
         true, true, {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::vless, TypeProxyEnum::shadowsocks}},
    };
    for (const auto &c : cases) {
        // Names the row in a failure message, since all rows share the same three checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.proxy.hasHttp(), c.hasHttp);
        EXPECT_EQ(c.proxy.hasSocks5(), c.hasSocks5);
        EXPECT_EQ(c.proxy.availableProtocols(), c.protocols);
    }
}

// Pins the defaults, so that changing one in the model shows up here.
TEST(ProxyModelTest, EmptyInstanceHasTheEmptyValues)
{
    const ProxyModel empty;
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.ipType, tervane::shared::IpType::dedicated);
    EXPECT_EQ(empty.ipVersion, tervane::shared::IpVersion::four);
    EXPECT_EQ(empty.typeProtocol, TypeProxyEnum::none);
    EXPECT_TRUE(empty.tags.isEmpty());
    EXPECT_EQ(empty, ProxyModel{});
}

TEST(ProxyModelTest, EqualityAndHashFollowEveryFieldAndListOrder)
{
    const ProxyModel a = fullProxy();
    const ProxyModel b = fullProxy();
    EXPECT_EQ(a, b);
    // Hashes are compared for equal values only, because unequal values are allowed to collide.
    EXPECT_EQ(qHash(a), qHash(b));

    ProxyModel reordered = a;
    // The non-const begin() detaches the shared list, so a keeps its own order while the copy
    // becomes [2, 1].
    std::reverse(reordered.tags.begin(), reordered.tags.end());
    EXPECT_NE(a, reordered);

    // Each copy differs from a in a single field, which shows that this field takes part in the
    // comparison.
    EXPECT_NE(a, a.copyWith({.comment = QStringLiteral("note")}));
    EXPECT_NE(a, a.copyWith({.typeProtocol = TypeProxyEnum::vless}));
}

TEST(ProxyModelTest, CopyWithReplacesOnlyTheGivenFields)
{
    const ProxyModel original = fullProxy();
    const QList<TagsModel> newTags{TagsModel{.id = 9, .value = QStringLiteral("new"), .color = TagsColor::green}};

    // Only these two fields are named; those left out of the argument must be carried over from
    // the original.
    const ProxyModel copy = original.copyWith({.autoRenewal = 30, .tags = newTags});

    EXPECT_EQ(copy.tags, newTags);
    EXPECT_EQ(copy.autoRenewal, 30);
    // The original must keep its two tags and its renewal value of 0 although the copy now has one
    // tag and 30.
    EXPECT_EQ(original.tags.size(), 2);
    EXPECT_EQ(original.autoRenewal, 0);
    // Comparing with a hand-edited copy covers the remaining fields at once, so a field that
    // copyWith lost would fail here if the sample sets it.
    ProxyModel expected = original;
    expected.tags = newTags;
    expected.autoRenewal = 30;
    EXPECT_EQ(copy, expected);
}

TEST(EntityTextTest, TextFormListsFieldsInOrderAndMasksSecrets)
{
    const QString text = fullProxy().toString();
    // An empty string prints as nothing after the colon, hence "internalIp: , ".
    EXPECT_TRUE(text.startsWith(QStringLiteral("ProxyModel(id: 12, ip: 198.51.100.7, internalIp: , ")));
    // Enum values print with their type name in front and not as numbers.
    EXPECT_TRUE(text.contains(QStringLiteral("ipType: IpType.dedicated")));
    EXPECT_TRUE(text.contains(QStringLiteral("tags: [TagsModel(id: 1, value: work, color: TagsColor.red), ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("typeProtocol: TypeProxyEnum.none, comment: )")));
    EXPECT_TRUE(text.contains(QStringLiteral("password: ***")));
    // Looks for the password anywhere in the text, so a leak through another field would also
    // fail.
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret-pass")));

    struct Case {
        QString text;
        QString secret;
    };
    // The auth model appears twice because each row looks for one secret, and both tokens must be
    // hidden. The link in the last row contains ee00ff as well, so masking the secret field alone
    // would not pass.
    const Case cases[] = {
        {AuthResponseModel{.accessToken = QStringLiteral("acc-123"), .refreshToken = QStringLiteral("ref-456")}
             .toString(),
         QStringLiteral("acc-123")},
        {AuthResponseModel{.accessToken = QStringLiteral("acc-123"), .refreshToken = QStringLiteral("ref-456")}
             .toString(),
         QStringLiteral("ref-456")},
        {DebugSettingsModel{.mockPassword = QStringLiteral("mockpw99")}.toString(), QStringLiteral("mockpw99")},
        {MtProxyModel{.secret = QStringLiteral("ee00ff"),
                      .url = QStringLiteral("tg://proxy?server=a&port=1&secret=ee00ff")}
             .toString(),
         QStringLiteral("ee00ff")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_FALSE(c.text.contains(c.secret));
        // The mask must be present too, so a text that simply drops the secret field fails.
        EXPECT_TRUE(c.text.contains(QStringLiteral("***")));
    }
}

TEST(EntityTextTest, AbsentManagerPrintsNull)
{
    // With no manager set, the text must say null, which keeps an absent manager apart from one
    // with empty fields.
    const MessageModel own{.id = 3, .text = QStringLiteral("hi")};
    EXPECT_EQ(own.toString(),
              QStringLiteral("MessageModel(id: 3, text: hi, created: , manager: null, viewed: false)"));
    // The nested model prints its own full text inside the outer one, while the unset id and
    // strings show their defaults.
    const MessageModel fromSupport{.manager = MessageManagerModel{.id = 5, .name = QStringLiteral("Ann")}};
    EXPECT_EQ(fromSupport.toString(),
              QStringLiteral("MessageModel(id: 0, text: , created: , "
                             "manager: MessageManagerModel(id: 5, name: Ann), viewed: false)"));
}

TEST(EntityGadgetTest, ViewsReadFieldsThroughTheMetaObject)
{
    const ProxyModel proxy = fullProxy();
    const QMetaObject &meta = ProxyModel::staticMetaObject;
    // An unknown name gives index -1 and then an invalid QVariant, so a renamed property fails the
    // comparisons below instead of stopping the build.
    const auto read = [&](const char *name) { return meta.property(meta.indexOfProperty(name)).readOnGadget(&proxy); };
    EXPECT_EQ(read("ip").toString(), QStringLiteral("198.51.100.7"));
    EXPECT_EQ(read("portHttp").toLongLong(), 8080);
    // The sample has port 8080, a user name and a password, so hasHttp reads as true by name, just
    // like a stored field.
    EXPECT_TRUE(read("hasHttp").toBool());
}
