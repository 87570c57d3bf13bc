/*
 * Converts amounts between doubles, typed text, integers and display text. Doubles are clamped and
 * rounded once on entry, and from then on the arithmetic is on integers: hundredths in Money,
 * millionths in UnitPrice. A price becomes money only in times, which multiplies first and rounds
 * the total, so the parts of a hundredth in a price still count.
 */
#include "feature_billing/domain/entities/money.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tervane::billing {

namespace {
// Far beyond any balance, and far from qint64's end so that sums cannot overflow.
constexpr double maxHundredths = 1e15;

Money clampedRound(double hundredths)
{
    if (!std::isfinite(hundredths))
        return Money();
    const double bounded = std::clamp(hundredths, -maxHundredths, maxHundredths);
    return Money::fromHundredths(std::llround(bounded));
}
} // namespace

Money Money::fromUnits(double units)
{
    // A product that overflows to infinity ends as zero, not as the upper bound.
    return clampedRound(units * 100.0);
}

Money Money::fromWireHundredths(double hundredths)
{
    return clampedRound(hundredths);
}

// The digits on each side of the separator gather in their own integer, so no double is involved:
// "12,5" gives units 12 and fraction 5, scaled to 50, hence 1250 hundredths. Digits on one side
// are enough, so ".5" and "5." pass while a lone "." does not. Leading zeros count towards the
// twelve.
std::optional<Money> Money::parseInput(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // Twelve digits of currency units are more than any top-up.
    constexpr int maxIntegerDigits = 12;
    qint64 units = 0;
    qint64 fraction = 0;
    int integerDigits = 0;
    int fractionDigits = 0;
    bool seenSeparator = false;
    for (const QChar c : trimmed) {
        if (c == u'.' || c == u',') {
            if (seenSeparator)
                return std::nullopt;
            seenSeparator = true;
        } else if (c >= u'0' && c <= u'9') {
            const int digit = c.unicode() - u'0';
            if (seenSeparator) {
                if (++fractionDigits > 2)
                    return std::nullopt;
                fraction = fraction * 10 + digit;
            } else {
                if (++integerDigits > maxIntegerDigits)
                    return std::nullopt;
                units = units * 10 + digit;
            }
        } else {
            return std::nullopt;
        }
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    if (fractionDigits == 1)
        fraction *= 10;
    return Money(units * 100 + fraction);
}

QString Money::toString() const
{
    // The sign is written separately because integer division drops it: -5 / 100 is 0, yet the
    // text must be "-0.05".
    const qint64 magnitude = _hundredths < 0 ? -_hundredths : _hundredths;
    QString text = _hundredths < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100) + QLatin1Char('.');
    const qint64 cents = magnitude % 100;
    // 50 shortens to "5" and 0 to "0", but 5 has to be padded to "05", or 12.05 would read as
    // 12.5.
    if (cents % 10 == 0)
        text += QString::number(cents / 10);
    else
        text += QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    return text;
}

QString Money::toTwoDecimals() const
{
    const qint64 magnitude = _hundredths < 0 ? -_hundredths : _hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(_hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

size_t qHash(Money value, size_t seed)
{
    return ::qHash(value.hundredths(), seed);
}

namespace {
// A million currency units per proxy is beyond any price; totals of such prices stay far from
// qint64's end for any quantity a form allows.
constexpr double maxMillionths = 1e12;
constexpr qint64 millionthsPerHundredth = UnitPrice::millionthsPerUnit / 100;
} // namespace

UnitPrice UnitPrice::fromUnits(double units)
{
    const double millionths = units * static_cast<double>(millionthsPerUnit);
    if (!std::isfinite(millionths))
        return UnitPrice();
    return UnitPrice(std::llround(std::clamp(millionths, -maxMillionths, maxMillionths)));
}

QString UnitPrice::toString() const
{
    const qint64 magnitude = _millionths < 0 ? -_millionths : _millionths;
    // Padding to six digits keeps the leading zeros: 35000 millionths give "035000", which is then
    // trimmed to "035".
    QString fraction = QStringLiteral("%1").arg(magnitude % millionthsPerUnit, 6, 10, QLatin1Char('0'));
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return (_millionths < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / millionthsPerUnit)
        + QLatin1Char('.') + fraction;
}

Money UnitPrice::times(qint64 quantity) const
{
    // For 0.005 x 3 this is 15000; adding 5000 and dividing by 10000 gives 2 hundredths. Rounding
    // the magnitude makes -15000 give -2.
    const qint64 total = _millionths * quantity;
    // Half up, away from zero: a half hundredth is a whole one.
    const qint64 magnitude = (total < 0 ? -total : total) + millionthsPerHundredth / 2;
    const qint64 hundredths = magnitude / millionthsPerHundredth;
    return Money::fromHundredths(total < 0 ? -hundredths : hundredths);
}

size_t qHash(UnitPrice value, size_t seed)
{
    return ::qHash(value.millionths(), seed);
}

} // namespace tervane::billing

#include "moc_money.cpp"
