/*
 * Converts JSON trees to QVariant trees and back by recursion: each container converts its own
 * items, and scalars end the descent. Nulls survive a round trip, since JSON null becomes an
 * invalid QVariant and that becomes null again.
 */
#include "data/network/json_variant.h"

#include <QVariantList>
#include <QVariantMap>

namespace tervane::data {

QVariant jsonToVariant(const shared::Json &value)
{
    switch (value.type()) {
    case shared::Json::value_t::object: {
        QVariantMap map;
        for (const auto &[key, item] : value.items())
            map.insert(QString::fromStdString(key), jsonToVariant(item));
        return map;
    }
    case shared::Json::value_t::array: {
        QVariantList list;
        for (const auto &item : value)
            list.append(jsonToVariant(item));
        return list;
    }
    case shared::Json::value_t::string:
        return shared::toQString(value);
    case shared::Json::value_t::boolean:
        return value.get<bool>();
    case shared::Json::value_t::number_integer:
        return QVariant::fromValue(value.get<qint64>());
    // The JSON parser stores non-negative whole numbers as unsigned, so a parsed 5 arrives here
    // and a parsed -5 in the case above. The separate case keeps values beyond the qint64 range
    // exact.
    case shared::Json::value_t::number_unsigned:
        return QVariant::fromValue(value.get<quint64>());
    case shared::Json::value_t::number_float:
        return value.get<double>();
    default:
        return {};
    }
}

shared::Json variantToJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        shared::Json object = shared::Json::object();
        // One copy has to serve both iterators; two calls of toMap() would give iterators of
        // different maps.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object[it.key().toStdString()] = variantToJson(it.value());
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        shared::Json array = shared::Json::array();
        for (const auto &item : value.toList())
            array.push_back(variantToJson(item));
        return array;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    // Other types, QString among them, go through their text form; a type that QVariant cannot
    // turn into text gives an empty string.
    default:
        return value.toString().toStdString();
    }
}

} // namespace tervane::data
