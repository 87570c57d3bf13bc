/*
 * Describes the stored entities and converts their objects to and from lists of values. A
 * definition fixes the order of an entity's properties, and its write and read functions must
 * follow that order by position, since the values carry no names. The definitions are static
 * objects handed out by reference, both to the bindings used by the boxes and to the model that
 * gathers them. Values that are missing on reading turn into defaults, so reading such a record
 * does not fail.
 */
#include "data/local_db/local_entities.h"

namespace tervane::data {

namespace {

using property_flags::id;
using property_flags::idSelfAssignable;
using property_flags::indexHash;
using property_flags::unique;

// The identifiers below are the stored format: never change or reuse them.
const EntityDefinition &proxyLocalState()
{
    // Built on the first call and kept until the program ends. BoxCore holds on to the reference,
    // so a definition must not be a temporary. The lastPropertyId repeats the identifier of the
    // newest property and has to move when one is added.
    static const EntityDefinition entity{
        .name = QStringLiteral("ProxyLocalState"),
        .id = {1, 9186468138033839141ULL},
        .lastPropertyId = {2, 6520012275170664095ULL},
        .flags = 0,
        .properties = {
            {QStringLiteral("proxyId"), {1, 4560356131147302470ULL}, PropertyType::longValue, id | idSelfAssignable, {}},
            {QStringLiteral("type"), {2, 6520012275170664095ULL}, PropertyType::string, 0, {}},
        },
    };
    return entity;
}

const EntityDefinition &proxyTrafficCheckpointLocal()
{
    // The id is self-assignable, which lets AppDatabase write the checkpoint under its fixed id.
    // Such an entity is refused by BoxCore::reserveId.
    static const EntityDefinition entity{
        .name = QStringLiteral("ProxyTrafficCheckpointLocal"),
        .id = {2, 4393021803729624251ULL},
        .lastPropertyId = {3, 3603006750008558616ULL},
        .flags = 0,
        .properties = {
            {QStringLiteral("id"), {1, 7016417043410014241ULL}, PropertyType::longValue, id | idSelfAssignable, {}},
            {QStringLiteral("trafficKey"), {2, 3881272151932467268ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("singboxDownloadedBytes"), {3, 3603006750008558616ULL}, PropertyType::longValue, 0, {}},
        },
    };
    return entity;
}

const EntityDefinition &proxyTrafficLocal()
{
    // Here the database assigns the id. The trafficKey is unique, so a second row for a key is
    // rejected, and its index has an identifier of its own, which the model below repeats as
    // lastIndexId.
    static const EntityDefinition entity{
        .name = QStringLiteral("ProxyTrafficLocal"),
        .id = {3, 8451915568545139076ULL},
        .lastPropertyId = {3, 5441278987570764500ULL},
        .flags = 0,
        .properties = {
            {QStringLiteral("id"), {1, 7903588518384318010ULL}, PropertyType::longValue, id, {}},
            {QStringLiteral("trafficKey"), {2, 6920056736255814780ULL}, PropertyType::string, unique | indexHash,
             {1, 5576914315541734360ULL}},
            {QStringLiteral("downloadedBytes"), {3, 5441278987570764500ULL}, PropertyType::longValue, 0, {}},
        },
    };
    return entity;
}

const EntityDefinition &localProxyLocal()
{
    // Property ids run from 1 to 12 and positions from 0 to 11, so a value's position is its
    // property id minus 1: secretId has id 7 and position 6. The read and write functions below
    // count on this.
    static const EntityDefinition entity{
        .name = QStringLiteral("LocalProxyLocal"),
        .id = {4, 1681655187796760827ULL},
        .lastPropertyId = {12, 6252854513923761291ULL},
        .flags = 0,
        .properties = {
            {QStringLiteral("id"), {1, 884720383613692971ULL}, PropertyType::longValue, id, {}},
            {QStringLiteral("name"), {2, 27960285496998321ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("host"), {3, 7680754116741836795ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("port"), {4, 85263884321806749ULL}, PropertyType::longValue, 0, {}},
            {QStringLiteral("protocol"), {5, 6398632347284975450ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("username"), {6, 2390774622216075144ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("secretId"), {7, 5520594655115341932ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("createdAt"), {8, 7536520202556755691ULL}, PropertyType::date, 0, {}},
            {QStringLiteral("updatedAt"), {9, 6908091848437006337ULL}, PropertyType::date, 0, {}},
            {QStringLiteral("authenticationMethod"), {10, 7234000327351412190ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("publicIp"), {11, 5496582326823842099ULL}, PropertyType::string, 0, {}},
            {QStringLiteral("countryCode"), {12, 6252854513923761291ULL}, PropertyType::string, 0, {}},
        },
    };
    return entity;
}

// Missing values read as their type's default: the empty text, 0, the epoch.
QString text(const RecordValues &values, size_t index)
{
    // The pointer is null for a value of another type as well as for NULL, so both read as the
    // default. An index past the end throws instead.
    const auto *value = std::get_if<QString>(&values.at(index));
    return value != nullptr ? *value : QStringLiteral("");
}

qint64 integer(const RecordValues &values, size_t index)
{
    const auto *value = std::get_if<qint64>(&values.at(index));
    return value != nullptr ? *value : 0;
}

// Dates are stored as whole milliseconds since the epoch and come back in UTC; the time zone of
// the original value is not kept. A stored 1000 reads as one second past the epoch.
QDateTime date(const RecordValues &values, size_t index)
{
    return QDateTime::fromMSecsSinceEpoch(integer(values, index), Qt::UTC);
}

// An invalid date is stored as 0 and therefore reads back as the epoch, which is a valid date.
// Code that checks isValid after loading cannot tell that the date was unset.
SqlValue millis(const QDateTime &value)
{
    return value.isValid() ? value.toMSecsSinceEpoch() : qint64(0);
}

} // namespace

namespace query_properties {

// The text must equal the property's name in the definition, because BoxCore::find looks it up
// there. The template arguments make the compiler reject a condition value that does not convert
// to the property's type.
const QueryProperty<ProxyLocalState, qint64> &proxyLocalStateProxyId()
{
    static const QueryProperty<ProxyLocalState, qint64> property(QStringLiteral("proxyId"));
    return property;
}

const QueryProperty<ProxyTrafficLocal, QString> &proxyTrafficLocalTrafficKey()
{
    static const QueryProperty<ProxyTrafficLocal, QString> property(QStringLiteral("trafficKey"));
    return property;
}

} // namespace query_properties

const EntityDefinition &EntityBinding<ProxyLocalState>::definition()
{
    return proxyLocalState();
}

// BoxCore::put checks the number of values but not their order.
RecordValues EntityBinding<ProxyLocalState>::write(const ProxyLocalState &object)
{
    return {object.proxyId, object.type};
}

ProxyLocalState EntityBinding<ProxyLocalState>::read(const RecordValues &values)
{
    return {.proxyId = integer(values, 0), .type = text(values, 1)};
}

const EntityDefinition &EntityBinding<ProxyTrafficCheckpointLocal>::definition()
{
    return proxyTrafficCheckpointLocal();
}

// The id and the counter are both integers, so swapping them would compile and pass the count
// check, yet store the counter as the record's id.
RecordValues EntityBinding<ProxyTrafficCheckpointLocal>::write(const ProxyTrafficCheckpointLocal &object)
{
    return {object.id, object.trafficKey, object.singboxDownloadedBytes};
}

ProxyTrafficCheckpointLocal EntityBinding<ProxyTrafficCheckpointLocal>::read(const RecordValues &values)
{
    return {.id = integer(values, 0), .trafficKey = text(values, 1), .singboxDownloadedBytes = integer(values, 2)};
}

const EntityDefinition &EntityBinding<ProxyTrafficLocal>::definition()
{
    return proxyTrafficLocal();
}

// An id of 0 is passed on as it is and makes the put an insert; the box then writes the assigned
// id back into the object.
RecordValues EntityBinding<ProxyTrafficLocal>::write(const ProxyTrafficLocal &object)
{
    return {object.id, object.trafficKey, object.downloadedBytes};
}

ProxyTrafficLocal EntityBinding<ProxyTrafficLocal>::read(const RecordValues &values)
{
    return {.id = integer(values, 0), .trafficKey = text(values, 1), .downloadedBytes = integer(values, 2)};
}

const EntityDefinition &EntityBinding<LocalProxyLocal>::definition()
{
    return localProxyLocal();
}

RecordValues EntityBinding<LocalProxyLocal>::write(const LocalProxyLocal &object)
{
    // In property-id order, which differs from the declaration order.
    return {object.id, object.name, object.host, object.port, object.protocol, object.username, object.secretId,
        millis(object.createdAt), millis(object.updatedAt), object.authenticationMethod, object.publicIp,
        object.countryCode};
}

// Designated initialisers must follow the order in which the struct declares its fields, so the
// indexes jump: authenticationMethod takes position 9 before username takes 5. The index, not the
// place in this list, has to match the definition.
LocalProxyLocal EntityBinding<LocalProxyLocal>::read(const RecordValues &values)
{
    return {
        .id = integer(values, 0),
        .name = text(values, 1),
        .host = text(values, 2),
        .port = integer(values, 3),
        .protocol = text(values, 4),
        .authenticationMethod = text(values, 9),
        .username = text(values, 5),
        .secretId = text(values, 6),
        .publicIp = text(values, 10),
        .countryCode = text(values, 11),
        .createdAt = date(values, 7),
        .updatedAt = date(values, 8),
    };
}

// Gathers the definitions with the last identifiers given out. The lastEntityId is that of
// LocalProxyLocal and the lastIndexId that of the trafficKey index, so a new entity or index needs
// its entry here as well; the relation pair is zero, as no definition here has a relation.
const ModelDefinition &getObjectBoxModel()
{
    static const ModelDefinition model{
        .entities = {proxyLocalState(), proxyTrafficCheckpointLocal(), proxyTrafficLocal(), localProxyLocal()},
        .lastEntityId = {4, 1681655187796760827ULL},
        .lastIndexId = {1, 5576914315541734360ULL},
        .lastRelationId = {0, 0},
    };
    return model;
}

} // namespace tervane::data
