#pragma once

// The C++ types the billing views know by name.

#include "app/logic/billing/partner_program_store.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

struct PartnerProgramStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::PartnerProgramStore)
    QML_NAMED_ELEMENT(PartnerProgramStore)
    QML_UNCREATABLE("provided by the main shell")
};
