#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// A page of server-side content.
struct ContentModel {
    Q_GADGET
    Q_PROPERTY(QString content MEMBER content)
public:
    QString content;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const { return std::tuple(field("content", content)); }
    [[nodiscard]] QString toString() const { return entityText("ContentModel", fields()); }
    friend bool operator==(const ContentModel &, const ContentModel &) = default;
    friend size_t qHash(const ContentModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
