#pragma once

#include "domain/enums/domain_enums.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"

#include <QColor>
#include <QString>

// The texts users see for enumeration values, in the localisation in effect.
namespace tervane::app {

[[nodiscard]] QString title(shared::IpType value, const shared::AppLocalizations &l10n);
[[nodiscard]] QString title(shared::StatusProxy value, const shared::AppLocalizations &l10n);
[[nodiscard]] QString title(shared::ProxyAnonymityLevel value, const shared::AppLocalizations &l10n);
[[nodiscard]] QString title(domain::LocalProxyAuthenticationMethod value, const shared::AppLocalizations &l10n);

// The department's name in ticket lists and details.
[[nodiscard]] QString localizedTitle(shared::SupportDepartmentType value, const shared::AppLocalizations &l10n);
// The department's name in the feedback form's list.
[[nodiscard]] QString feedbackTitle(shared::SupportDepartmentType value, const shared::AppLocalizations &l10n);

// Subscription kinds in the buying flow.
[[nodiscard]] QString localName(shared::SubscriptionType value, const shared::AppLocalizations &l10n);
[[nodiscard]] QString title(shared::SubscriptionType value, const shared::AppLocalizations &l10n);
[[nodiscard]] QString description(shared::SubscriptionType value, const shared::AppLocalizations &l10n);

// A tag's colour from its wire text; blue for "blue" and for any text the client does not know.
[[nodiscard]] QColor parseForegroundTagColor(const QString &colorText);
// The tag's background: its foreground colour at 10 % opacity, in both themes.
[[nodiscard]] QColor parseBackgroundTagColor(const QString &colorText);

} // namespace tervane::app
