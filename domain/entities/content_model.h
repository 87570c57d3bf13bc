#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const ContentModel &, const ContentModel &) = default;
};

[[nodiscard]] size_t qHash(const ContentModel &value, size_t seed = 0);

} // namespace tervane::domain
