#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// One FAQ entry; the answer may hold HTML.
struct FAQModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString titleQustion MEMBER titleQustion)
    Q_PROPERTY(QString titleAnswer MEMBER titleAnswer)
public:
    qint64 id = 0;
    QString titleQustion;
    QString titleAnswer;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("id", id), field("titleQustion", titleQustion), field("titleAnswer", titleAnswer));
    }
    [[nodiscard]] QString toString() const { return entityText("FAQModel", fields()); }
    friend bool operator==(const FAQModel &, const FAQModel &) = default;
    friend size_t qHash(const FAQModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
