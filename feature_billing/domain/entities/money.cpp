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
    return clampedRound(units * 100.0);
}

Money Money::fromWireHundredths(double hundredths)
{
    return clampedRound(hundredths);
}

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
    const qint64 magnitude = _hundredths < 0 ? -_hundredths : _hundredths;
    QString text = _hundredths < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100) + QLatin1Char('.');
    const qint64 cents = magnitude % 100;
    if (cents % 10 == 0)
        text += QString::number(cents / 10);
    else
        text += QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    return text;
}

size_t qHash(Money value, size_t seed)
{
    return ::qHash(value.hundredths(), seed);
}

} // namespace tervane::billing
