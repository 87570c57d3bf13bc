/*
 * Holds an MTProto proxy as a plain value for storage in Qt containers, comparison, logging and
 * access by property name. fields() decides what is logged and hashed and which values are masked;
 * toString() and qHash() only pass that list on to the shared helpers.
 */
#pragma once

#include "domain/entities/entity_fields.h"
#include "domain/entities/tags_model.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// An MTProto proxy of the user. The secret and the link that embeds it never reach a log.
struct MtProxyModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString ip MEMBER ip)
    Q_PROPERTY(qint64 port MEMBER port)
    Q_PROPERTY(QString secret MEMBER secret)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString countryId MEMBER countryId)
    Q_PROPERTY(qint64 orderId MEMBER orderId)
    Q_PROPERTY(qint64 autoRenewal MEMBER autoRenewal)
    Q_PROPERTY(QString startDate MEMBER startDate)
    Q_PROPERTY(QString endDate MEMBER endDate)
    Q_PROPERTY(QString suspendedTill MEMBER suspendedTill)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(QList<TagsModel> tags MEMBER tags)
public:
    qint64 id = 0;
    QString ip;
    qint64 port = 0;
    QString secret;
    QString url;
    QString countryId;
    qint64 orderId = 0;
    qint64 autoRenewal = 0;
    QString startDate;
    QString endDate;
    QString suspendedTill;
    QString comment;
    // The order of the tags counts: the same tags in another order make the proxies unequal.
    QList<TagsModel> tags;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        // masked() affects the log alone. A set secret prints as "secret: ***" and an empty one as
        // "secret: ", while the hash reads the real value in both cases. The tuple refers to the
        // members of this object, so use it only while the object lives.
        return std::tuple(field("id", id), field("ip", ip), field("port", port), masked("secret", secret),
                          masked("url", url), field("countryId", countryId), field("orderId", orderId),
                          field("autoRenewal", autoRenewal), field("startDate", startDate), field("endDate", endDate),
                          field("suspendedTill", suspendedTill), field("comment", comment), field("tags", tags));
    }
    [[nodiscard]] QString toString() const { return entityText("MtProxyModel", fields()); }
    // Compares every member, the secret and the link included.
    friend bool operator==(const MtProxyModel &, const MtProxyModel &) = default;
    friend size_t qHash(const MtProxyModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
