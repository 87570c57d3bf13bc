/*
 * Holds one country as a plain value that can be logged, compared and used as a hash key. Log text
 * and hash both start from fields(), while equality compares the members directly.
 */
#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// A country offered for sale.
struct CountryModel {
    // Exposes the members to Qt's meta-object system without a QObject base; such properties have
    // no change signals.
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString nameEn MEMBER nameEn)
    Q_PROPERTY(QString nameRu MEMBER nameRu)
    Q_PROPERTY(QString nameLocal MEMBER nameLocal)
    Q_PROPERTY(QString flagUrl MEMBER flagUrl)
public:
    QString code;
    QString nameEn;
    QString nameRu;
    QString nameLocal;
    QString flagUrl;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        // A new member has to be added here to show up in the log text and the hash.
        return std::tuple(field("code", code), field("nameEn", nameEn), field("nameRu", nameRu),
                          field("nameLocal", nameLocal), field("flagUrl", flagUrl));
    }
    [[nodiscard]] QString toString() const { return entityText("CountryModel", fields()); }
    friend bool operator==(const CountryModel &, const CountryModel &) = default;
    friend size_t qHash(const CountryModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
