#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// The support agent who wrote a message.
struct MessageManagerModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
public:
    qint64 id = 0;
    QString name;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const { return std::tuple(field("id", id), field("name", name)); }
    [[nodiscard]] QString toString() const { return entityText("MessageManagerModel", fields()); }
    friend bool operator==(const MessageManagerModel &, const MessageManagerModel &) = default;
    friend size_t qHash(const MessageManagerModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
