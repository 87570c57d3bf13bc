/*
 * Supplies the sample user, notification settings, tags and access addresses, each kept in a
 * function-local static and handed out as a const reference. Tags and addresses are wrapped by
 * pageOf(), while the user and the settings are single objects.
 */
#include "data/mock/settings_mock_data.h"

#include "build_settings.h"

namespace tervane::data {

using shared::Json;

namespace {
// The page is marked as the last one, so items must hold the complete list.
Json pageOf(Json items)
{
    Json page = Json::object();
    page["has_next"] = false;
    page["page"] = 1;
    page["data"] = std::move(items);
    return page;
}

Json settingsTag(qint64 id, const char *value, const char *color)
{
    Json json = Json::object();
    json["color"] = color;
    json["value"] = value;
    json["id"] = id;
    return json;
}

Json address(qint64 id, const char *value)
{
    Json json = Json::object();
    json["value"] = value;
    // The name is the id as text: id 3 gets the name "3".
    json["name"] = std::to_string(id);
    json["id"] = id;
    return json;
}
} // namespace

const Json &SettingsMockData::user()
{
    static const Json json = [] {
        Json user = Json::object();
        user["email"] = build::mockUserEmail;
        user["id"] = 1;
        return user;
    }();
    return json;
}

const Json &SettingsMockData::settings()
{
    static const Json json = [] {
        Json settings = Json::object();
        for (const char *channel : {"app", "email", "tg"}) {
            // Four events on three channels give twelve flags, for example "notify_new_order_tg",
            // all switched on.
            for (const char *event :
                 {"notify_autorenewal_failed", "notify_new_order", "notify_expiring_proxies", "notify_new_ticket_reply"})
                settings[std::string(event) + "_" + channel] = true;
        }
        // Plain strings here; accessIps() lists the same two values as objects with ids 1 and 2.
        settings["common_access_ips"] = Json::array({"11.11.33.*", "203.0.113.7"});
        settings["tg_chat_id"] = 104857600;
        settings["language"] = "ru";
        return settings;
    }();
    return json;
}

const Json &SettingsMockData::tags()
{
    static const Json json = pageOf(Json::array({
        settingsTag(1, "Работа", "blue"),
        settingsTag(2, "Соцсети", "orange"),
        settingsTag(3, "Тесты", "green"),
        settingsTag(4, "Парсинг", "blue"),
        settingsTag(5, "Архив", "red"),
    }));
    return json;
}

const Json &SettingsMockData::accessIps()
{
    static const Json json = pageOf(Json::array({
        address(1, "11.11.33.*"),
        address(2, "203.0.113.7"),
        address(3, "198.51.100.24"),
        address(4, "192.0.2.*"),
        address(5, "2001:db8::1"),
    }));
    return json;
}

} // namespace tervane::data
