#pragma once

#include "domain/entities/message_manager_model.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace tervane::domain {

// One message of a ticket; manager is none for the user's own messages.
struct MessageModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString created MEMBER created)
    Q_PROPERTY(bool hasManager READ hasManager)
    Q_PROPERTY(MessageManagerModel manager READ managerOrEmpty)
    Q_PROPERTY(bool viewed MEMBER viewed)
public:
    qint64 id = 0;
    QString text;
    QString created;
    std::optional<MessageManagerModel> manager;
    bool viewed = false;

    [[nodiscard]] bool hasManager() const { return manager.has_value(); }
    [[nodiscard]] MessageManagerModel managerOrEmpty() const { return manager.value_or(MessageManagerModel{}); }

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const MessageModel &, const MessageModel &) = default;
};

[[nodiscard]] size_t qHash(const MessageModel &value, size_t seed = 0);

} // namespace tervane::domain
