#include "vpn/singbox/pretty_json.h"

#include <charconv>
#include <string>

namespace tervane::app {

namespace {

using shared::Json;

constexpr int kIndent = 2;

void writeString(std::string &out, const std::string &text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            // Escapes and UTF-8 checks as the library does them; rare in a configuration.
            out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    out += text;
    out += '"';
}

template<typename Number>
void writeNumber(std::string &out, Number value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void write(std::string &out, const Json &value, int indent)
{
    switch (value.type()) {
    case Json::value_t::object: {
        const auto &object = value.get_ref<const Json::object_t &>();
        if (object.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto &[key, member] : object) {
            if (!first)
                out += ",\n";
            first = false;
            out.append(size_t(indent + kIndent), ' ');
            writeString(out, key);
            out += ": ";
            write(out, member, indent + kIndent);
        }
        out += '\n';
        out.append(size_t(indent), ' ');
        out += '}';
        return;
    }
    case Json::value_t::array: {
        const auto &array = value.get_ref<const Json::array_t &>();
        if (array.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const Json &element : array) {
            if (!first)
                out += ",\n";
            first = false;
            out.append(size_t(indent + kIndent), ' ');
            write(out, element, indent + kIndent);
        }
        out += '\n';
        out.append(size_t(indent), ' ');
        out += ']';
        return;
    }
    case Json::value_t::string:
        writeString(out, value.get_ref<const std::string &>());
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::null:
        out += "null";
        return;
    case Json::value_t::number_integer:
        writeNumber(out, value.get<Json::number_integer_t>());
        return;
    case Json::value_t::number_unsigned:
        writeNumber(out, value.get<Json::number_unsigned_t>());
        return;
    default:
        // Floating-point numbers and anything unusual keep the library's own formatting.
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
}

} // namespace

QString prettyJson(const Json &document)
{
    std::string out;
    out.reserve(1 << 16);
    write(out, document, 0);
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

} // namespace tervane::app
