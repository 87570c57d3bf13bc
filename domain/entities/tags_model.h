#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// A tag of the account.
struct TagsModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(shared::TagsColor color MEMBER color)
public:
    qint64 id = 0;
    QString value;
    shared::TagsColor color = shared::TagsColor::green;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("id", id), field("value", value), field("color", color));
    }
    [[nodiscard]] QString toString() const { return entityText("TagsModel", fields()); }
    friend bool operator==(const TagsModel &, const TagsModel &) = default;
    friend size_t qHash(const TagsModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
