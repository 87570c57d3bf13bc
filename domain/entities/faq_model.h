#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const FAQModel &, const FAQModel &) = default;
};

[[nodiscard]] size_t qHash(const FAQModel &value, size_t seed = 0);

} // namespace tervane::domain
