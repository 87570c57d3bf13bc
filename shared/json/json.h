#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

// Wire and configuration documents keep key order and 64-bit integers.
namespace tervane::shared {
using Json = nlohmann::ordered_json;

[[nodiscard]] inline QString toQString(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Parses bytes, giving a discarded value (not an exception) when they are not JSON.
[[nodiscard]] inline Json parseJson(const QByteArray &bytes)
{
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

[[nodiscard]] inline QByteArray toBytes(const Json &value, int indent = -1)
{
    return QByteArray::fromStdString(value.dump(indent, ' ', false, Json::error_handler_t::replace));
}

// Empties a document, freeing nested values before the objects and arrays that hold them.
// The library's destructor first moves every nested value onto a heap stack, so that no
// document can exhaust the call stack; for a large configuration that walk is a fifth of the
// teardown. Configurations are a handful of levels deep, so they are cleared here directly,
// and anything deeper than `depth` is left to the library.
inline void clearDocument(Json &document, int depth = 32)
{
    if (document.is_object()) {
        auto &members = document.get_ref<Json::object_t &>();
        if (depth > 0) {
            for (auto &member : members)
                clearDocument(member.second, depth - 1);
        }
        members.clear();
    } else if (document.is_array()) {
        auto &items = document.get_ref<Json::array_t &>();
        if (depth > 0) {
            for (auto &item : items)
                clearDocument(item, depth - 1);
        }
        items.clear();
    }
}
} // namespace tervane::shared

// QString <-> JSON text, so models can write j["name"] = qstring.
namespace nlohmann {
template<>
struct adl_serializer<QString> {
    template<typename BasicJson>
    static void to_json(BasicJson &j, const QString &value) { j = value.toStdString(); }
    template<typename BasicJson>
    static void from_json(const BasicJson &j, QString &value) { value = QString::fromStdString(j.template get<std::string>()); }
};
} // namespace nlohmann
