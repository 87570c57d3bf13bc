/*
 * Builds the readable text of channel values and errors; nothing here parses it back.
 */
#include "jivosdk_plugin/channel/method_channel.h"

#include <QStringList>

namespace tervane::jivosdk {

QString PlatformException::toString() const
{
    return QStringLiteral("PlatformException(%1, %2)").arg(code, message);
}

QString describe(const ChannelValue &value)
{
    // Each alternative of ChannelValue has its own overload, and a new alternative needs one too.
    struct Describe {
        QString operator()(std::monostate) const { return QStringLiteral("null"); }
        QString operator()(bool flag) const { return flag ? QStringLiteral("true") : QStringLiteral("false"); }
        QString operator()(qint64 number) const { return QString::number(number); }
        // The quotes tell the string "true" from the boolean true.
        QString operator()(const QString &text) const { return QStringLiteral("\"%1\"").arg(text); }
        QString operator()(const StringMap &map) const
        {
            QStringList entries;
            // Passing both texts to one arg call keeps a "%2" inside a key from being replaced by
            // the entry.
            for (const auto &[key, entry] : map)
                entries << QStringLiteral("%1: \"%2\"").arg(key, entry);
            return QStringLiteral("{%1}").arg(entries.join(QStringLiteral(", ")));
        }
    };
    return std::visit(Describe{}, value);
}

} // namespace tervane::jivosdk
