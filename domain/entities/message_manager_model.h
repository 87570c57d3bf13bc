#pragma once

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

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const MessageManagerModel &, const MessageManagerModel &) = default;
};

[[nodiscard]] size_t qHash(const MessageManagerModel &value, size_t seed = 0);

} // namespace tervane::domain
