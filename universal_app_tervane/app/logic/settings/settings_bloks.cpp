/*
 * Two fixed tables describe the settings entries and the personal rows of the desktop layout. An
 * enum value is the index of its entry, so info looks an entry up by casting the enum, and the two
 * lists of enum values are made by casting indexes back. Titles are stored in both languages and
 * picked by title at the time of the call, according to the localisation passed in.
 */
#include "app/logic/settings/settings_bloks.h"

#include "build_settings.h"
#include "paths/route_paths.h"

#include <array>

namespace tervane::app {

namespace {

const QString arrow = QStringLiteral("assets/icons/arrowRigth.svg");
const QString arrowDesktop = QStringLiteral("assets/icons/arrowRigthDesktop.svg");

// An entry with the shared arrow icons, one for each layout; only this helper can mark an entry as
// needing billing.
SettingsBlokInfo row(const char *ru, const char *en, const QString &path, bool isVisible, bool needsBilling = false)
{
    return SettingsBlokInfo{QString::fromUtf8(ru), QString::fromUtf8(en), arrow, arrowDesktop, path, isVisible,
                            needsBilling};
}

// An entry with an icon of its own, used in both icon fields.
SettingsBlokInfo tile(const char *ru, const char *en, const QString &icon, const QString &path, bool isVisible)
{
    return SettingsBlokInfo{QString::fromUtf8(ru), QString::fromUtf8(en), icon, icon, path, isVisible, false};
}

// The order must match the SettingsBloks enum: an entry inserted or moved here without the same
// change there gives the values after it another entry's title and path. The size is written out,
// so adding an entry means raising 17 too; one initialiser too many does not compile.
const std::array<SettingsBlokInfo, 17> &blocks()
{
    static const std::array<SettingsBlokInfo, 17> table{
        SettingsBlokInfo{QStringLiteral("Аккаунт"), QStringLiteral("Account"), QString(), QString(),
                         paths::account, false, false},
        row("Войти", "Log in", paths::login, false),
        tile("Проверка скорости", "Speed test", QStringLiteral("assets/icons/speedometr.svg"),
             paths::checkSpeed, false),
        tile("Проверка прокси", "Proxy check", QStringLiteral("assets/icons/checklist.svg"),
             paths::checkProxy, false),
        row("Партнерская программа 10%", "Partner program 10%", paths::partnerProgram, true, true),
        row("Тип прокси", "Proxy type", paths::typeProxy, true),
        row("Уведомления", "Notifications", paths::notifications, true),
        row("Разрешенные IP", "Allowed IPs", paths::acceptIp, true),
        row("Теги", "Tags", paths::tags, true),
        row("Вопрос-ответ", "FAQ", paths::faq, true),
        row("Написать нам", "Contact us", paths::feedback, true),
        row("Язык", "Language", paths::language, true),
        // The developer block keeps its Russian title in both languages.
        row("Логи", "Логи", paths::logs, true),
        tile("Больше возможностей", "More options", QStringLiteral("assets/icons/share.svg"),
             QString::fromUtf8(build::siteUrl), true),
        row("Сменить пароль", "Change password", paths::changePassword, false),
        row("Результат", "Result", paths::resultCheckProxy, false),
        row("Результат", "Result", paths::resultCheckSpeed, false),
    };
    // The table is built once, at the first call, and lives as long as the process, so references
    // that info hands out stay valid.
    return table;
}

// Follows the order of PersonalDesktopSettings in the same way: index 0 is the history of
// operations, index 3 the account deletion.
const std::array<PersonalDesktopSettingsInfo, 4> &personalRows()
{
    static const std::array<PersonalDesktopSettingsInfo, 4> table{
        PersonalDesktopSettingsInfo{QStringLiteral("История операций"), QStringLiteral("History of operations"), true,
                                    true},
        PersonalDesktopSettingsInfo{QStringLiteral("Профиль"), QStringLiteral("Profile"), true, false},
        PersonalDesktopSettingsInfo{QStringLiteral("Выйти"), QStringLiteral("Log out"), false, false},
        PersonalDesktopSettingsInfo{QStringLiteral("Удалить аккаунт"), QStringLiteral("Delete account"), false, false},
    };
    return table;
}

} // namespace

const SettingsBlokInfo &info(SettingsBloks block)
{
    // at checks the range: a value beyond the table throws std::out_of_range instead of reading
    // past its end.
    return blocks().at(static_cast<size_t>(block));
}

QString title(SettingsBloks block, const shared::AppLocalizations &l10n)
{
    const SettingsBlokInfo &entry = info(block);
    return l10n.pick(entry.titleRu, entry.titleEn);
}

// Lists the entries in table order, hidden ones included, so a caller that shows them has to check
// visibility itself. The length comes from the table, not from the enum.
const QList<SettingsBloks> &allSettingsBloks()
{
    static const QList<SettingsBloks> all = [] {
        QList<SettingsBloks> list;
        for (size_t i = 0; i < blocks().size(); ++i)
            list << static_cast<SettingsBloks>(i);
        return list;
    }();
    return all;
}

const PersonalDesktopSettingsInfo &info(PersonalDesktopSettings row)
{
    return personalRows().at(static_cast<size_t>(row));
}

QString title(PersonalDesktopSettings row, const shared::AppLocalizations &l10n)
{
    const PersonalDesktopSettingsInfo &entry = info(row);
    return l10n.pick(entry.titleRu, entry.titleEn);
}

// Keeps the table order and leaves out rows that need billing when it is unavailable: the history
// of operations then drops out, while logging out and deleting the account stay. The result is
// built anew at each call, so a caller has to ask again when availability changes.
QList<PersonalDesktopSettings> visiblePersonalSettings(bool isBillingAvailable)
{
    QList<PersonalDesktopSettings> rows;
    for (size_t i = 0; i < personalRows().size(); ++i) {
        if (!personalRows()[i].needsBilling || isBillingAvailable)
            rows << static_cast<PersonalDesktopSettings>(i);
    }
    return rows;
}

} // namespace tervane::app

#include "moc_settings_bloks.cpp"
