#pragma once

#include "shared/l10n/localization.h"

#include <QList>
#include <QObject>
#include <QString>

namespace tervane::app {

namespace settings_bloks {
Q_NAMESPACE
// Both enums have an "account": QML reads them only by their enum's name.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// The blocks of the settings hub, with the pages they open.
enum class SettingsBloks {
    account,
    login,
    checkSpeed,
    checkProxy,
    partnerProgram,
    typeProxy,
    settingsNotifications,
    acceptIp,
    tags,
    faq,
    feedback,
    language,
    logs,
    morePossibilities,
    changePassword,
    resultCheckProxy,
    resultCheckSpeed,
};
Q_ENUM_NS(SettingsBloks)

// The rows of the desktop personal cabinet.
enum class PersonalDesktopSettings { operations, account, logout, deleteAccount };
Q_ENUM_NS(PersonalDesktopSettings)

} // namespace settings_bloks

using SettingsBloks = settings_bloks::SettingsBloks;
using PersonalDesktopSettings = settings_bloks::PersonalDesktopSettings;

struct SettingsBlokInfo {
    QString titleRu;
    QString titleEn;
    // Phone rows and check tiles; desktop rows.
    QString icon;
    QString desktopIcon;
    // The route the block opens; for morePossibilities the public web site.
    QString path;
    // May appear in the hub's list.
    bool isVisible = false;
    // Listed only while billing is available.
    bool needsBilling = false;
};

struct PersonalDesktopSettingsInfo {
    QString titleRu;
    QString titleEn;
    bool hasArrow = false;
    bool needsBilling = false;
};

[[nodiscard]] const SettingsBlokInfo &info(SettingsBloks block);
[[nodiscard]] QString title(SettingsBloks block, const shared::AppLocalizations &l10n);
// Every block, in declaration order.
[[nodiscard]] const QList<SettingsBloks> &allSettingsBloks();

[[nodiscard]] const PersonalDesktopSettingsInfo &info(PersonalDesktopSettings row);
[[nodiscard]] QString title(PersonalDesktopSettings row, const shared::AppLocalizations &l10n);
// The rows shown: those that need no billing, and the billing ones while it is available.
[[nodiscard]] QList<PersonalDesktopSettings> visiblePersonalSettings(bool isBillingAvailable);

} // namespace tervane::app
