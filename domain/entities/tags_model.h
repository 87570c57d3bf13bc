#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const TagsModel &, const TagsModel &) = default;
};

[[nodiscard]] size_t qHash(const TagsModel &value, size_t seed = 0);

} // namespace tervane::domain
