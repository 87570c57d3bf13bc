/*
 * Writes out the texts of exceptions and warnings.
 */
#include "tessel_singbox_client/parser/share_models.h"

namespace tessel::singbox {

// _message is declared before _what, so toString() already finds it set here.
ShareParseException::ShareParseException(QString message)
    : _message(std::move(message))
    , _what(toString().toUtf8())
{
}

QString ShareParseException::toString() const
{
    return QStringLiteral("ShareParseException: ") + _message;
}

QString ShareParseWarning::toString() const
{
    return message + QStringLiteral(" (") + input + QLatin1Char(')');
}

} // namespace tessel::singbox
