/*
 * Tests how settings JSON becomes wire models and then entities, and what happens when it does not
 * fit. Most checks run a short JSON text through parse, fromJson and a mapper, then compare the
 * whole entity, so a field that is wrongly filled shows up too. Absent fields must end in
 * defaults, whereas values of the wrong type must throw WireFormatError. The colour test also
 * listens to the shared logger to count warnings.
 */
#include "data/network/wire_json.h"
#include "data/settings/settings_mappers.h"
#include "shared/logging/log.h"

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

using shared::Json;
using shared::TagsColor;

// Covers the four known colours and the ways to miss them: an unknown name, a different letter
// case, an empty text and no field at all.
TEST(TagsDataMapper, KnownColoursMapAndOthersFallBackToTheDefaultWithAWarning)
{
    const struct {
        const char *json;
        TagsColor expected;
        // The fallback is itself a real colour, green, so the colour alone cannot tell a known tag
        // from a replaced one; the warning can.
        bool warned;
    } cases[] = {
        {R"({"id": 1, "value": "a", "color": "green"})", TagsColor::green, false},
        {R"({"id": 1, "value": "a", "color": "blue"})", TagsColor::blue, false},
        {R"({"id": 1, "value": "a", "color": "red"})", TagsColor::red, false},
        {R"({"id": 1, "value": "a", "color": "orange"})", TagsColor::orange, false},
        {R"({"id": 1, "value": "a", "color": "purple"})", TagsDataMapper::fallbackColor, true},
        {R"({"id": 1, "value": "a", "color": "Blue"})", TagsDataMapper::fallbackColor, true},
        {R"({"id": 1, "value": "a", "color": ""})", TagsDataMapper::fallbackColor, true},
        {R"({"id": 1, "value": "a"})", TagsDataMapper::fallbackColor, true},
    };
    int warnings = 0;
    // The connection has no receiver object, so the lambda runs directly where the record is
    // emitted and the count is up to date when toModel returns.
    const auto connection = QObject::connect(&shared::Log::logger(), &shared::AppLogger::recordAdded,
                                             [&warnings](const shared::LogRecord &record) {
                                                 // Records of other levels add 0, so unrelated
                                                 // information in the log does not disturb the count.
                                                 warnings += record.level == shared::LogLevel::warning ? 1 : 0;
                                             });
    for (const auto &c : cases) {
        // Reset for each case, since one counter serves the whole table.
        warnings = 0;
        const domain::TagsModel tag = TagsDataMapper::toModel(TagsData::fromJson(Json::parse(c.json)));
        EXPECT_EQ(tag.color, c.expected) << c.json;
        EXPECT_EQ(tag.id, 1) << c.json;
        EXPECT_EQ(tag.value, "a") << c.json;
        // A case that expects a warning needs exactly one; a second warning for the same tag would
        // fail it.
        EXPECT_EQ(warnings == 1, c.warned) << c.json;
    }
    // The lambda refers to a local counter while the logger is shared, so a connection left behind
    // would write to a dead variable.
    QObject::disconnect(connection);
}

TEST(SettingsMappers, FillDefaultsAndDropTheLanguage)
{
    // A whole number written as 12.0 is accepted as the id 12, and the absent name becomes an
    // empty text.
    EXPECT_EQ(AccessIpDataMapper::toModel(AccessIpData::fromJson(Json::parse(R"({"id": 12.0, "value": "1.2.3.4"})"))),
              (domain::AccessIpModel{.id = 12, .name = "", .value = "1.2.3.4"}));
    EXPECT_EQ(UserDataMapper::toModel(UserData::fromJson(Json::parse(R"({"email": "a@b.c", "id": 3})"))),
              (domain::UserModel{.id = 3, .email = "a@b.c"}));
    // A model with no fields set maps to the entity's own defaults.
    EXPECT_EQ(UserDataMapper::toModel(UserData{}), domain::UserModel{});
    // The expiring-proxies flag is absent and must read false. The e-mail flag for new orders is
    // true but must not leak into isNotifyNewOrder, whose app flag is false.
    const domain::SettingsModel settings = SettingsDataMapper::toModel(SettingsData::fromJson(Json::parse(
        R"({"notify_autorenewal_failed_app": true, "notify_new_order_app": false, "notify_new_ticket_reply_app": true,
            "notify_new_order_email": true, "language": "ru"})")));
    EXPECT_EQ(settings, (domain::SettingsModel{.isNotifyAutorenewal = true,
                                               .isNotifyNewOrder = false,
                                               .isNotifyExpiringProxies = false,
                                               .isNotifyNewTicketReply = true,
                                               .language = ""}));
    // The wire's "title" and "content" become the question and the answer, with the markup in the
    // answer left as it is.
    EXPECT_EQ(FAQDataMapper::toModel(FAQData::fromJson(Json::parse(R"({"id": 4, "title": "Q", "content": "<b>A</b>"})"))),
              (domain::FAQModel{.id = 4, .titleQustion = "Q", .titleAnswer = "<b>A</b>"}));
}

TEST(SettingsMappers, RefuseValuesOfTheWrongType)
{
    // Each case is valid JSON, so the exception has to come from fromJson and not from the parser.
    // The lambdas delay the reading until EXPECT_THROW runs it. Nothing is converted: the text
    // "12" is no id, and neither 1 nor "true" is a flag.
    const std::function<void()> cases[] = {
        [] { static_cast<void>(TagsData::fromJson(Json::parse(R"({"id": "12"})"))); },
        [] { static_cast<void>(TagsData::fromJson(Json::parse(R"({"color": 1})"))); },
        [] { static_cast<void>(AccessIpData::fromJson(Json::parse(R"({"name": false})"))); },
        [] { static_cast<void>(UserData::fromJson(Json::parse(R"({"email": ["a"]})"))); },
        [] { static_cast<void>(SettingsData::fromJson(Json::parse(R"({"notify_new_order_app": 1})"))); },
        [] { static_cast<void>(SettingsData::fromJson(Json::parse(R"({"notify_new_order_app": "true"})"))); },
        [] { static_cast<void>(FAQData::fromJson(Json::parse(R"({"content": {}})"))); },
        [] { static_cast<void>(FAQData::fromJson(Json::parse("[]"))); },
    };
    int index = 0;
    for (const auto &read : cases)
        EXPECT_THROW(read(), WireFormatError) << "case " << index++;
}

TEST(FaqAnswer, FlattensEveryCategoryInOrder)
{
    // The categories differ in length, 3 and 2, so a lost or reordered category would change the
    // id list.
    const auto entries = faqEntriesFromAnswer(Json::parse(R"({"categories": [
        {"title": "A", "entries": [{"id": 1, "title": "q1"}, {"id": 2}, {"id": 3}]},
        {"title": "B", "entries": [{"id": 4}, {"id": 5, "content": "c5"}]}]})"));
    QList<qint64> ids;
    for (const auto &entry : entries)
        ids << FAQDataMapper::toModel(entry).id;
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4, 5}));
    // Index 4 is the second entry of the second category, which shows that an entry's content
    // survives the flattening.
    EXPECT_EQ(entries.at(4).titleAnswer, "c5");
    // An empty list of categories is a valid answer with no entries, unlike a missing one.
    EXPECT_TRUE(faqEntriesFromAnswer(Json::parse(R"({"categories": []})")).isEmpty());

    // The failures cover each level: no list, an answer that is not an object, an object in place
    // of the list, a category without entries, an entry that is a number and a category that is a
    // number.
    for (const char *answer : {"{}", "[]", R"({"categories": {}})", R"({"categories": [{"title": "A"}]})",
                               R"({"categories": [{"entries": [1]}]})", R"({"categories": [7]})"})
        EXPECT_THROW(static_cast<void>(faqEntriesFromAnswer(Json::parse(answer))), WireFormatError) << answer;
}

TEST(SettingsWireModels, AreValuesThatRenderBack)
{
    const TagsData tag = TagsData::fromJson(Json::parse(R"({"color": "blue", "value": "x", "id": 2})"));
    EXPECT_EQ(TagsData::fromJson(tag.toJson()), tag);
    // Pins the order of the keys as well as their values: color, value, id, which is not
    // alphabetical.
    EXPECT_EQ(tag.toJson().dump(), R"({"color":"blue","value":"x","id":2})");
    // Equal values must hash alike, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(TagsData::fromJson(tag.toJson())), qHash(tag));
    EXPECT_EQ(tag.toString(), "TagsData(color: blue, value: x, id: 2)");
    EXPECT_NE(TagsData{}, tag);
    // Unset fields are written as null and not left out.
    EXPECT_EQ(TagsData{}.toJson().dump(), R"({"color":null,"value":null,"id":null})");
}

} // namespace
} // namespace tervane::data
