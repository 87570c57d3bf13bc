#include "vpn/singbox/pretty_json.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace tervane::app {

namespace {

using shared::Json;

constexpr int kIndent = 2;

// Counts the UTF-16 units of the text, so the document is written once into a string of its
// final size: a configuration runs to megabytes, and growing and converting it cost more than
// writing it.
class LengthSink {
public:
    void ascii(const char *, size_t size) { _length += qsizetype(size); }
    void ascii(const char *text) { _length += qsizetype(std::strlen(text)); }
    void ascii(char) { ++_length; }
    void spaces(int count) { _length += count; }
    void text(const QString &text) { _length += text.size(); }
    [[nodiscard]] qsizetype length() const { return _length; }

private:
    qsizetype _length = 0;
};

class Utf16Sink {
public:
    explicit Utf16Sink(char16_t *out)
        : _out(out)
    {
    }
    void ascii(const char *text, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            *_out++ = char16_t(static_cast<unsigned char>(text[i]));
    }
    void ascii(const char *text) { ascii(text, std::strlen(text)); }
    void ascii(char c) { *_out++ = char16_t(static_cast<unsigned char>(c)); }
    void spaces(int count) { _out = std::fill_n(_out, count, u' '); }
    void text(const QString &text)
    {
        _out = std::copy(text.utf16(), text.utf16() + text.size(), _out);
    }
    [[nodiscard]] const char16_t *end() const { return _out; }

private:
    char16_t *_out;
};

bool isPlainAscii(const std::string &text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\')
            return false;
    }
    return true;
}

// The library's own text for what needs it: escapes, UTF-8 checks, floating-point numbers.
QString libraryText(const Json &value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

template<typename Sink>
void writeString(Sink &sink, const std::string &text)
{
    if (!isPlainAscii(text)) {
        // Rare in a configuration.
        sink.text(libraryText(Json(text)));
        return;
    }
    sink.ascii('"');
    sink.ascii(text.data(), text.size());
    sink.ascii('"');
}

template<typename Sink, typename Number>
void writeNumber(Sink &sink, Number value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    sink.ascii(buffer, size_t(result.ptr - buffer));
}

template<typename Sink>
void write(Sink &sink, const Json &value, int indent)
{
    switch (value.type()) {
    case Json::value_t::object: {
        const auto &object = value.get_ref<const Json::object_t &>();
        if (object.empty()) {
            sink.ascii("{}", 2);
            return;
        }
        sink.ascii("{\n", 2);
        bool first = true;
        for (const auto &[key, member] : object) {
            if (!first)
                sink.ascii(",\n", 2);
            first = false;
            sink.spaces(indent + kIndent);
            writeString(sink, key);
            sink.ascii(": ", 2);
            write(sink, member, indent + kIndent);
        }
        sink.ascii('\n');
        sink.spaces(indent);
        sink.ascii('}');
        return;
    }
    case Json::value_t::array: {
        const auto &array = value.get_ref<const Json::array_t &>();
        if (array.empty()) {
            sink.ascii("[]", 2);
            return;
        }
        sink.ascii("[\n", 2);
        bool first = true;
        for (const Json &element : array) {
            if (!first)
                sink.ascii(",\n", 2);
            first = false;
            sink.spaces(indent + kIndent);
            write(sink, element, indent + kIndent);
        }
        sink.ascii('\n');
        sink.spaces(indent);
        sink.ascii(']');
        return;
    }
    case Json::value_t::string:
        writeString(sink, value.get_ref<const std::string &>());
        return;
    case Json::value_t::boolean:
        sink.ascii(value.get<bool>() ? "true" : "false");
        return;
    case Json::value_t::null:
        sink.ascii("null", 4);
        return;
    case Json::value_t::number_integer:
        writeNumber(sink, value.get<Json::number_integer_t>());
        return;
    case Json::value_t::number_unsigned:
        writeNumber(sink, value.get<Json::number_unsigned_t>());
        return;
    default:
        sink.text(libraryText(value));
        return;
    }
}

} // namespace

QString prettyJson(const Json &document)
{
    LengthSink length;
    write(length, document, 0);
    QString out(length.length(), Qt::Uninitialized);
    Utf16Sink sink(reinterpret_cast<char16_t *>(out.data()));
    write(sink, document, 0);
    Q_ASSERT(sink.end() == reinterpret_cast<const char16_t *>(out.constData()) + out.size());
    return out;
}

} // namespace tervane::app
