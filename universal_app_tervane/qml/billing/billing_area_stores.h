#pragma once

// The billing area's own stores as its views read them, and their QML types. A page declares a
// BillingAreaStores over its scope and reads each store by its typed property; a miss answers null,
// or is raised naming the missing class with requireAll. A store that views of other areas read
// too is in ShellStores (app/shell/shell_stores.h) instead.

#include "app/logic/billing/partner_program_store.h"
#include "app/shell/scope_stores.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

class BillingAreaStores : public tervane::app::AreaStores {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::PartnerProgramStore *partnerProgramStore READ partnerProgramStore NOTIFY changed)
public:
    using AreaStores::AreaStores;

    [[nodiscard]] PartnerProgramStore *partnerProgramStore() const { return resolve<PartnerProgramStore>(); }
};

} // namespace tervane::app

struct PartnerProgramStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::PartnerProgramStore)
    QML_NAMED_ELEMENT(PartnerProgramStore)
    QML_UNCREATABLE("Made by the main shell")
};
