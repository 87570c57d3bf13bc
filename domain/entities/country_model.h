#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// A country offered for sale.
struct CountryModel {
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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const CountryModel &, const CountryModel &) = default;
};

[[nodiscard]] size_t qHash(const CountryModel &value, size_t seed = 0);

} // namespace tervane::domain
