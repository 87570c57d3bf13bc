#pragma once

// The support area's own stores as its views read them, and their QML types. A page declares a
// SupportAreaStores over its scope and reads each store by its typed property; a miss answers null,
// or is raised naming the missing class with requireAll. A store that views of other areas read
// too is in ShellStores (app/shell/shell_stores.h) instead.

#include "app/logic/tickets/ticket_ui_mode.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/shell/scope_stores.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

class SupportAreaStores : public tervane::app::AreaStores {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::TicketsStore *ticketsStore READ ticketsStore NOTIFY changed)
public:
    using AreaStores::AreaStores;

    [[nodiscard]] TicketsStore *ticketsStore() const { return resolve<TicketsStore>(); }
};

} // namespace tervane::app

struct TicketsStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::TicketsStore)
    QML_NAMED_ELEMENT(TicketsStore)
    QML_UNCREATABLE("Made by the main shell")
};

// The support workspace's modes: the type of TicketsStore's mode.
namespace TicketUiForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::app::ticket_ui)
QML_NAMED_ELEMENT(TicketUi)
} // namespace TicketUiForeign
