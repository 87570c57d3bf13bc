/*
 * Gives the support views their texts, colours and enumeration numbers, all through static methods
 * that keep no state. QML hands over plain integers: a title call checks the number against the
 * range of departments first, then builds the localizations from the language code it was given.
 * Nothing is cached, so a text changes only when a caller asks again with another language.
 */
#include "qml/support/support_format.h"

#include "app/design/design_system.h"
#include "app/logic/settings/settings_bloks.h"
#include "app/logic/tickets/ticket_ui_mode.h"
#include "domain/enums/domain_enums.h"
#include "paths/route_paths.h"
#include "resources/enum_texts.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"

#include <optional>

namespace tervane::app {

namespace {

using shared::SupportDepartmentType;

// The check relies on support being the lowest department and individualServers the highest, with
// no gaps between. A department added after individualServers would get no title until the upper
// bound moves.
std::optional<SupportDepartmentType> departmentOf(int value)
{
    if (value < int(SupportDepartmentType::support) || value > int(SupportDepartmentType::individualServers))
        return std::nullopt;
    return SupportDepartmentType(value);
}

shared::AppLocalizations localizationsOf(const QString &language)
{
    return shared::AppLocalizations(shared::localeFromLanguageCode(language));
}

} // namespace

SupportFormat::SupportFormat(QObject *parent)
    : QObject(parent)
{
}

int SupportFormat::createMode()
{
    return int(TicketUiMode::create);
}

int SupportFormat::detailsMode()
{
    return int(TicketUiMode::details);
}

int SupportFormat::closedState()
{
    return int(domain::TicketState::closed);
}

int SupportFormat::supportDepartment()
{
    return int(SupportDepartmentType::support);
}

QList<int> SupportFormat::ticketDepartments()
{
    return {int(SupportDepartmentType::support), int(SupportDepartmentType::refund),
            int(SupportDepartmentType::recommendation), int(SupportDepartmentType::administration),
            int(SupportDepartmentType::individualServers)};
}

QList<int> SupportFormat::feedbackSubjects()
{
    return {int(SupportDepartmentType::support), int(SupportDepartmentType::administration),
            int(SupportDepartmentType::refund), int(SupportDepartmentType::recommendation)};
}

int SupportFormat::feedbackBlock()
{
    return int(settings_bloks::SettingsBloks::feedback);
}

QString SupportFormat::departmentTitle(int department, const QString &language)
{
    const auto value = departmentOf(department);
    return value ? localizedTitle(*value, localizationsOf(language)) : QString();
}

QString SupportFormat::feedbackTitle(int department, const QString &language)
{
    const auto value = departmentOf(department);
    // The app:: qualifier is needed: inside this member an unqualified feedbackTitle finds the
    // member itself, which hides the free function.
    return value ? app::feedbackTitle(*value, localizationsOf(language)) : QString();
}

QColor SupportFormat::stateColor(int state)
{
    // The cast is unchecked, so a number that is no state matches no case and ends in the same
    // grey as a closed ticket.
    switch (domain::TicketState(state)) {
    case domain::TicketState::open:
        return QColor::fromRgba(app::palette::green);
    case domain::TicketState::waiting:
        return QColor::fromRgba(app::palette::yellow);
    case domain::TicketState::closed:
        break;
    }
    return QColor::fromRgba(app::palette::dimGrey);
}

QString SupportFormat::feedbackBackLabel(const QString &location, const QString &language)
{
    const auto l10n = localizationsOf(language);
    // A substring test: "/faq/feedback" gives the FAQ label, "/feedback" the settings one.
    return location.contains(paths::faq) ? l10n.pick(QStringLiteral("Вопрос-ответ"), QStringLiteral("FAQ"))
                                                    : l10n.pick(QStringLiteral("Настройки"), QStringLiteral("Settings"));
}

} // namespace tervane::app

#include "moc_support_format.cpp"
