/*
 * Turns an entity into one line of log text. Calls to field() and secret() append a name and a
 * value and return the same builder, so they chain in print order, and str() closes the text. The
 * format() overloads choose the wording by value type and call each other for the contents of
 * lists and optionals.
 */
#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <type_traits>

namespace tervane::domain {

// Builds the log form of an entity: "Name(field: value, field: value)". Secrets go through
// secret(), which never writes the value itself.
class EntityText {
public:
    explicit EntityText(const char *className)
        : _text(QString::fromLatin1(className) + QLatin1Char('('))
    {
    }

    template<typename T>
    EntityText &field(const char *name, const T &value)
    {
        return raw(name, format(value));
    }

    EntityText &secret(const char *name, const QString &value)
    {
        // An empty secret prints as nothing, so the log still shows whether one was set; a set one
        // gives three stars whatever its length.
        return raw(name, value.isEmpty() ? QString() : QStringLiteral("***"));
    }

    // The bracket goes on a copy, so _text stays open and str() can be called again.
    [[nodiscard]] QString str() const { return _text + QLatin1Char(')'); }

    static QString format(const QString &value) { return value; }
    static QString format(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString format(double value) { return QString::number(value); }

    // bool is left to its own overload, which prints a word instead of 1 or 0.
    template<std::integral T>
        requires(!std::same_as<T, bool>)
    static QString format(T value)
    {
        return QString::number(value);
    }

    template<typename E>
        requires std::is_enum_v<E>
    static QString format(E value)
    {
        return shared::enumText(value);
    }

    // Entities print through their own toString().
    template<typename T>
        requires requires(const T &v) { { v.toString() } -> std::convertible_to<QString>; }
    static QString format(const T &value)
    {
        return value.toString();
    }

    template<typename T>
    static QString format(const QList<T> &values)
    {
        // An empty list prints as [], and the numbers 1 and 2 print as [1, 2].
        QStringList parts;
        for (const auto &value : values)
            parts << format(value);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }

    template<typename T>
    static QString format(const std::optional<T> &value)
    {
        // An absent string prints as null, a present but empty one as nothing.
        return value ? format(*value) : QStringLiteral("null");
    }

private:
    EntityText &raw(const char *name, const QString &value)
    {
        // The comma goes before every field but the first, so none trails at the end.
        if (!_first)
            _text += QStringLiteral(", ");
        _first = false;
        _text += QString::fromLatin1(name) + QStringLiteral(": ") + value;
        return *this;
    }

    QString _text;
    bool _first = true;
};

} // namespace tervane::domain
