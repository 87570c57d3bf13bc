#pragma once

#include "domain/entities/entity_fields.h"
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

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("id", id), field("text", text), field("created", created), field("manager", manager),
                          field("viewed", viewed));
    }
    [[nodiscard]] QString toString() const { return entityText("MessageModel", fields()); }
    friend bool operator==(const MessageModel &, const MessageModel &) = default;
    friend size_t qHash(const MessageModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
