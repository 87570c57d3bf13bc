/*
 * Checks the texts for enumeration values in Russian and English, and the colours of tags.
 * allTexts calls the text functions with one localisation and sets each result beside both
 * expected wordings; the first test builds that table once per language and compares the results
 * with the matching column. The second test runs colour texts through both colour functions and
 * needs no localisation.
 */
#include "resources/enum_texts.h"

#include <gtest/gtest.h>

using namespace tervane;
using shared::AppLocalizations;
using shared::LocaleEnum;

namespace {

// One row: what a text function returned, and what it should return in each language. The expected
// wordings do not depend on the localisation, so a table built in Russian carries the English ones
// as well.
struct TextCase {
    // Comes from the code under test, in the language of the localisation passed to allTexts.
    QString text;
    QString russian;
    QString english;
};

// Every text operation, in both languages.
QList<TextCase> allTexts(const AppLocalizations &l10n)
{
    using shared::IpType;
    using shared::ProxyAnonymityLevel;
    using shared::StatusProxy;
    using shared::SubscriptionType;
    using shared::SupportDepartmentType;
    using Method = domain::LocalProxyAuthenticationMethod;
    // Decodes the literals as UTF-8, which the Cyrillic wordings need; fromLatin1 would garble
    // them.
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // The rows are written by hand, so a new enumerator stays untested until it gets a row here.
    return {
        {app::title(IpType::dedicated, l10n), s("Индивидуальные"), s("Dedicated")},
        {app::title(IpType::shared, l10n), s("Общие"), s("Shared")},
        {app::title(StatusProxy::active, l10n), s("Активные"), s("Active")},
        {app::title(StatusProxy::expired, l10n), s("Истекшие"), s("Expired")},
        {app::title(StatusProxy::inactive, l10n), s("Неактивные"), s("Inactive")},
        {app::title(StatusProxy::deleted, l10n), s("Удалённые"), s("Deleted")},
        {app::title(ProxyAnonymityLevel::high, l10n), s("Высокая"), s("High")},
        {app::title(ProxyAnonymityLevel::medium, l10n), s("Средняя"), s("Medium")},
        {app::title(ProxyAnonymityLevel::low, l10n), s("Низкая"), s("Low")},
        {app::title(ProxyAnonymityLevel::unknown, l10n), s("Неизвестно"), s("Unknown")},
        {app::title(Method::ipAddress, l10n), s("По IP-адресу"), s("By IP address")},
        {app::title(Method::credentials, l10n), s("По логину и паролю"), s("By username and password")},
        {app::title(Method::basicHttp, l10n), s("Базовая HTTP-аутентификация"), s("Basic HTTP authentication")},
        {app::title(Method::activeDirectory, l10n), s("Интеграция с Active Directory"),
         s("Active Directory integration")},
        {app::localizedTitle(SupportDepartmentType::support, l10n), s("Поддержка"), s("Support")},
        {app::localizedTitle(SupportDepartmentType::refund, l10n), s("Возврат"), s("Refund")},
        {app::localizedTitle(SupportDepartmentType::recommendation, l10n), s("Рекомендации"), s("Recommendations")},
        {app::localizedTitle(SupportDepartmentType::administration, l10n), s("Администрирование проекта"),
         s("Project administration")},
        {app::localizedTitle(SupportDepartmentType::individualServers, l10n), s("Индивидуальные серверы"),
         s("Individual servers")},
        {app::feedbackTitle(SupportDepartmentType::support, l10n), s("Техподдержка"), s("Technical support")},
        {app::feedbackTitle(SupportDepartmentType::refund, l10n), s("Возврат"), s("Refund")},
        {app::feedbackTitle(SupportDepartmentType::recommendation, l10n), s("Обратная связь"), s("Feedback")},
        {app::feedbackTitle(SupportDepartmentType::administration, l10n), s("Администрация"), s("Administration")},
        {app::feedbackTitle(SupportDepartmentType::individualServers, l10n), s("Индивидуальные серверы"),
         s("Individual servers")},
        {app::localName(SubscriptionType::ipv4, l10n), s("IPv4 Shared"), s("IPv4 Shared")},
        {app::localName(SubscriptionType::ipv4vip, l10n), s("IPv4 Индивидуальные"), s("IPv4 Dedicated")},
        {app::localName(SubscriptionType::ipv6, l10n), s("IPv6 / 32"), s("IPv6 / 32")},
        {app::localName(SubscriptionType::mtproxy, l10n), s("MTProto"), s("MTProto")},
        {app::title(SubscriptionType::ipv4, l10n), s("Используют до 3-х человек"), s("Used by up to 3 users")},
        {app::title(SubscriptionType::ipv4vip, l10n), s("Выдаются в одни руки"), s("Dedicated")},
        {app::title(SubscriptionType::ipv6, l10n), s("Выдаются в одни руки"), s("Dedicated")},
        {app::title(SubscriptionType::mtproxy, l10n), s("Telegram Прокси"), s("Telegram Proxy")},
        {app::description(SubscriptionType::ipv4, l10n), s("Подходят для любых целей и сайтов"),
         s("Suitable for any purposes and websites")},
        {app::description(SubscriptionType::ipv4vip, l10n), s("Подходят для любых целей и сайтов"),
         s("Suitable for any purposes and websites")},
        {app::description(SubscriptionType::ipv6, l10n), s("Подходят для любых целей и сайтов"),
         s("Suitable for any purposes and websites")},
        {app::description(SubscriptionType::mtproxy, l10n), s("Стабильный доступ к Telegram"),
         s("Stable access to Telegram")},
    };
}

} // namespace

TEST(EnumTextsTest, EveryTextInBothLanguages)
{
    const auto russian = allTexts(AppLocalizations(LocaleEnum::ru));
    const auto english = allTexts(AppLocalizations(LocaleEnum::en));
    // ASSERT stops the test at once on a mismatch, since the loop below uses the Russian size to
    // index both lists.
    ASSERT_EQ(russian.size(), english.size());
    for (qsizetype i = 0; i < russian.size(); ++i) {
        // Names the row in a failure message by its English wording. “Dedicated” stands in three
        // rows, so there the trace alone does not settle which one failed.
        SCOPED_TRACE(russian[i].english.toStdString());
        // EXPECT lets the loop go on, so one run lists every wrong text.
        EXPECT_EQ(russian[i].text, russian[i].russian);
        EXPECT_EQ(english[i].text, english[i].english);
    }
}

TEST(EnumTextsTest, TagColoursWithBlueForAnythingUnknown)
{
    struct Case {
        const char *text;
        // Held in 0xAARRGGBB form; the background is expected to share its last three bytes.
        QRgb foreground;
    };
    // The numbers restate the palette, so a changed palette colour fails here. “purple” and “Red”
    // both expect blue: the first is no known colour, and the second shows that matching is
    // case-sensitive.
    const Case cases[] = {
        {"red", 0xFFEC3641}, {"green", 0xFF61C67B}, {"orange", 0xFFF6BA40},
        {"blue", 0xFF236BF6}, {"purple", 0xFF236BF6}, {"", 0xFF236BF6}, {"Red", 0xFF236BF6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QColor foreground = app::parseForegroundTagColor(QString::fromLatin1(c.text));
        EXPECT_EQ(foreground.rgba(), c.foreground);
        const QColor background = app::parseBackgroundTagColor(QString::fromLatin1(c.text));
        // rgb() sets alpha to 0xFF on both sides, so this compares the colour alone and leaves the
        // transparency to the next check.
        EXPECT_EQ(background.rgb(), QColor::fromRgba(c.foreground).rgb());
        // Alpha is stored as an integer and cannot be exactly 0.1; the tolerance accepts about
        // 0.095 to 0.105.
        EXPECT_NEAR(background.alphaF(), 0.1, 0.005);
    }
}
