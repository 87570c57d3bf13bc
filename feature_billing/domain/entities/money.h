#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace tervane::billing {

// An amount of money held exactly, in hundredths of the currency unit: sums, comparisons and the
// hundredths sent to the web API never go through binary floating point.
class Money {
    Q_GADGET
    Q_PROPERTY(QString text READ toString)
    Q_PROPERTY(QString twoDecimals READ toTwoDecimals)
    Q_PROPERTY(qint64 hundredths READ hundredths)
public:
    constexpr Money() = default;

    [[nodiscard]] static constexpr Money fromHundredths(qint64 hundredths) { return Money(hundredths); }
    // A number of currency units as the web API sends it, rounded to the nearest hundredth.
    [[nodiscard]] static Money fromUnits(double units);
    // A number of hundredths as the web API sends it (a JSON number), rounded to a whole one.
    [[nodiscard]] static Money fromWireHundredths(double hundredths);
    // An amount the user typed: blanks around it, "," or "." before at most two decimals, nothing
    // else. Nothing for empty, negative or malformed text.
    [[nodiscard]] static std::optional<Money> parseInput(QStringView text);

    [[nodiscard]] constexpr qint64 hundredths() const { return _hundredths; }
    [[nodiscard]] constexpr bool isZero() const { return _hundredths == 0; }
    [[nodiscard]] double toDouble() const { return static_cast<double>(_hundredths) / 100.0; }
    // The shortest decimal text, a whole amount keeping one zero: 12.5 -> "12.5", 12 -> "12.0",
    // 12.34 -> "12.34".
    [[nodiscard]] QString toString() const;
    // Always two decimals, as prices and balances are shown: 12.5 -> "12.50", -5.05 -> "-5.05".
    [[nodiscard]] QString toTwoDecimals() const;

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr Money operator+(Money a, Money b) { return Money(a._hundredths + b._hundredths); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a._hundredths - b._hundredths); }
    friend constexpr Money operator*(Money a, qint64 factor) { return Money(a._hundredths * factor); }

private:
    explicit constexpr Money(qint64 hundredths)
        : _hundredths(hundredths)
    {
    }

    qint64 _hundredths = 0;
};

[[nodiscard]] size_t qHash(Money value, size_t seed = 0);

// The price of one unit, held exactly in millionths of the currency unit: per-proxy prices carry
// more places than money ("0.035"), and only a total is rounded to hundredths.
class UnitPrice {
    Q_GADGET
    Q_PROPERTY(double value READ toDouble)
    Q_PROPERTY(QString text READ toString)
public:
    static constexpr qint64 millionthsPerUnit = 1'000'000;

    constexpr UnitPrice() = default;

    [[nodiscard]] static constexpr UnitPrice fromMillionths(qint64 millionths) { return UnitPrice(millionths); }
    // A number of currency units as the web API sends it, to the nearest millionth.
    [[nodiscard]] static UnitPrice fromUnits(double units);

    [[nodiscard]] constexpr qint64 millionths() const { return _millionths; }
    [[nodiscard]] constexpr bool isZero() const { return _millionths == 0; }
    [[nodiscard]] double toDouble() const { return static_cast<double>(_millionths) / millionthsPerUnit; }
    // Two decimals at least, more only where the price has them: 1.5 -> "1.50", 0.035 -> "0.035".
    [[nodiscard]] QString toString() const;
    // The price of `quantity` units, rounded half up to the hundredth: 0.005 x 3 -> 0.02.
    [[nodiscard]] Money times(qint64 quantity) const;

    friend constexpr bool operator==(UnitPrice, UnitPrice) = default;
    friend constexpr auto operator<=>(UnitPrice, UnitPrice) = default;

private:
    explicit constexpr UnitPrice(qint64 millionths)
        : _millionths(millionths)
    {
    }

    qint64 _millionths = 0;
};

[[nodiscard]] size_t qHash(UnitPrice value, size_t seed = 0);

} // namespace tervane::billing
