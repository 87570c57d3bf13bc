#include "vpn/singbox/pretty_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tervane::app {

namespace {

using shared::Json;

constexpr int kIndent = 2;

// Configurations run to megabytes over thousands of small objects, so the document is walked
// twice: once to size the text, once to write it into a string of that size. Growing and
// converting a string costs more than the extra walk.

// Copies plain ASCII text (no control characters, quotes or backslashes) as UTF-16 units and
// returns true; returns false, with `out` partly written, at the first byte that needs more.
// Every key and text of the document passes through here, most shorter than sixteen bytes, so
// each size is read in whole vectors: blocks of sixteen (the last one overlapping the one before),
// or two overlapping halves of eight or four. Nothing is read or written past the text.
bool copyPlainAscii(const std::string &text, char16_t *out)
{
    const char *data = text.data();
    const size_t size = text.size();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // Controls (up to 0x1F), bytes of 0x80 and above (negative as signed bytes), '"' and '\\'.
    const auto refusedMask = [&](__m128i bytes) {
        return _mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl),
            _mm_or_si128(_mm_cmplt_epi8(bytes, zero),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)))));
    };
    const auto unitsAt = [out](size_t at) { return reinterpret_cast<__m128i *>(out + at); };
    if (size >= 16) {
        for (size_t next = 0;; next += 16) {
            const size_t at = std::min(next, size - 16);
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
            if (refusedMask(bytes) != 0)
                return false;
            _mm_storeu_si128(unitsAt(at), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(unitsAt(at + 8), _mm_unpackhi_epi8(bytes, zero));
            if (at == size - 16)
                return true;
        }
    }
    if (size >= 8) {
        const auto half = [data](size_t at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(data + at)); };
        const __m128i bytes = _mm_unpacklo_epi64(half(0), half(size - 8));
        if (refusedMask(bytes) != 0)
            return false;
        _mm_storeu_si128(unitsAt(0), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(unitsAt(size - 8), _mm_unpackhi_epi8(bytes, zero));
        return true;
    }
    if (size >= 4) {
        const auto quarter = [data](size_t at) {
            std::uint32_t word;
            std::memcpy(&word, data + at, sizeof word);
            return _mm_cvtsi32_si128(int(word));
        };
        // Eight bytes of text, then eight zero bytes that are not looked at.
        const __m128i bytes = _mm_unpacklo_epi32(quarter(0), quarter(size - 4));
        if ((refusedMask(bytes) & 0xFF) != 0)
            return false;
        const __m128i units = _mm_unpacklo_epi8(bytes, zero);
        _mm_storel_epi64(unitsAt(0), units);
        _mm_storel_epi64(unitsAt(size - 4), _mm_srli_si128(units, 8));
        return true;
    }
#endif
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\')
            return false;
        out[i] = char16_t(byte);
    }
    return true;
}

// The library's own text for what needs it: escapes, UTF-8 checks, floating-point numbers.
QString libraryText(const Json &value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Counts the UTF-16 units of the text, taking every string as plain: the writer makes room for
// the rare one that needs escapes.
class LengthSink {
public:
    void ascii(const char *, size_t size) { _length += qsizetype(size); }
    void ascii(const char *text) { _length += qsizetype(std::strlen(text)); }
    void ascii(char) { ++_length; }
    void spaces(int count) { _length += count; }
    void string(const std::string &text) { _length += qsizetype(text.size()) + 2; }
    void text(const QString &text) { _length += text.size(); }
    [[nodiscard]] qsizetype length() const { return _length; }

private:
    qsizetype _length = 0;
};

class Utf16Sink {
public:
    explicit Utf16Sink(QString &out)
        : _text(out)
        , _out(reinterpret_cast<char16_t *>(out.data()))
    {
    }
    void ascii(const char *text, size_t size) { _out = std::copy(text, text + size, _out); }
    void ascii(const char *text) { ascii(text, std::strlen(text)); }
    void ascii(char c) { *_out++ = char16_t(static_cast<unsigned char>(c)); }
    void spaces(int count) { _out = std::fill_n(_out, count, u' '); }
    void string(const std::string &text)
    {
        if (copyPlainAscii(text, _out + 1)) {
            _out[0] = u'"';
            _out[text.size() + 1] = u'"';
            _out += text.size() + 2;
            return;
        }
        // Rare in a configuration; the sizing took it as plain.
        const QString escaped = libraryText(Json(text));
        makeRoom(escaped.size() - (qsizetype(text.size()) + 2));
        this->text(escaped);
    }
    void text(const QString &text) { _out = std::copy(text.utf16(), text.utf16() + text.size(), _out); }
    // The text as written; the room left by escapes shorter than their plain size is cut off.
    void finish() { _text.truncate(_out - reinterpret_cast<const char16_t *>(_text.constData())); }

private:
    void makeRoom(qsizetype extra)
    {
        if (extra <= 0)
            return;
        const qsizetype written = _out - reinterpret_cast<const char16_t *>(_text.constData());
        _text.resize(_text.size() + extra);
        _out = reinterpret_cast<char16_t *>(_text.data()) + written;
    }

    QString &_text;
    char16_t *_out;
};

template<typename Sink, typename Number>
void writeNumber(Sink &sink, Number value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    sink.ascii(buffer, size_t(result.ptr - buffer));
}

// Pretty: one member or element a line, indented by two spaces, a blank after each colon.
// Compact: no blanks and no line breaks at all, as Json::dump() writes it.
enum class Layout {
    pretty,
    compact,
};

template<Layout layout, typename Sink>
void open(Sink &sink, char bracket, int indent)
{
    sink.ascii(bracket);
    if constexpr (layout == Layout::pretty) {
        sink.ascii('\n');
        sink.spaces(indent + kIndent);
    }
}

template<Layout layout, typename Sink>
void separate(Sink &sink, int indent)
{
    sink.ascii(',');
    if constexpr (layout == Layout::pretty) {
        sink.ascii('\n');
        sink.spaces(indent + kIndent);
    }
}

template<Layout layout, typename Sink>
void close(Sink &sink, char bracket, int indent)
{
    if constexpr (layout == Layout::pretty) {
        sink.ascii('\n');
        sink.spaces(indent);
    }
    sink.ascii(bracket);
}

template<Layout layout, typename Sink>
void write(Sink &sink, const Json &value, int indent)
{
    switch (value.type()) {
    case Json::value_t::object: {
        const auto &object = value.get_ref<const Json::object_t &>();
        if (object.empty()) {
            sink.ascii("{}", 2);
            return;
        }
        open<layout>(sink, '{', indent);
        bool first = true;
        for (const auto &[key, member] : object) {
            if (!first)
                separate<layout>(sink, indent);
            first = false;
            sink.string(key);
            if constexpr (layout == Layout::pretty)
                sink.ascii(": ", 2);
            else
                sink.ascii(':');
            write<layout>(sink, member, indent + kIndent);
        }
        close<layout>(sink, '}', indent);
        return;
    }
    case Json::value_t::array: {
        const auto &array = value.get_ref<const Json::array_t &>();
        if (array.empty()) {
            sink.ascii("[]", 2);
            return;
        }
        open<layout>(sink, '[', indent);
        bool first = true;
        for (const Json &element : array) {
            if (!first)
                separate<layout>(sink, indent);
            first = false;
            write<layout>(sink, element, indent + kIndent);
        }
        close<layout>(sink, ']', indent);
        return;
    }
    case Json::value_t::string:
        sink.string(value.get_ref<const std::string &>());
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

template<Layout layout>
std::int64_t minUtf8Bytes(const Json &document)
{
    // Strings are counted by their UTF-8 bytes and everything else is ASCII, so the count is the
    // text's UTF-8 size when nothing needs an escape.
    LengthSink length;
    write<layout>(length, document, 0);
    return length.length();
}

template<Layout layout>
QString jsonText(const Json &document)
{
    LengthSink length;
    write<layout>(length, document, 0);
    QString out(length.length(), Qt::Uninitialized);
    Utf16Sink sink(out);
    write<layout>(sink, document, 0);
    sink.finish();
    return out;
}

} // namespace

QString prettyJson(const Json &document)
{
    return jsonText<Layout::pretty>(document);
}

QString compactJson(const Json &document)
{
    return jsonText<Layout::compact>(document);
}

std::int64_t prettyJsonMinUtf8Bytes(const Json &document)
{
    return minUtf8Bytes<Layout::pretty>(document);
}

std::int64_t compactJsonMinUtf8Bytes(const Json &document)
{
    return minUtf8Bytes<Layout::compact>(document);
}

} // namespace tervane::app
