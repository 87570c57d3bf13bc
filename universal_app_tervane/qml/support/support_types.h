#pragma once

// The C++ types the support views know by name.

#include "app/logic/tickets/tickets_store.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

struct TicketsStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::TicketsStore)
    QML_NAMED_ELEMENT(TicketsStore)
    QML_UNCREATABLE("Made by the main shell")
};
