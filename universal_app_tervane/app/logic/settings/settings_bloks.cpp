#include "app/logic/settings/settings_bloks.h"

#include "build_settings.h"

#include <array>

namespace tervane::app {

namespace {

const QString arrow = QStringLiteral("assets/icons/arrowRigth.svg");
const QString arrowDesktop = QStringLiteral("assets/icons/arrowRigthDesktop.svg");

SettingsBlokInfo row(const char *ru, const char *en, const QString &path, bool isVisible, bool needsBilling = false)
{
    return SettingsBlokInfo{QString::fromUtf8(ru), QString::fromUtf8(en), arrow, arrowDesktop, path, isVisible,
                            needsBilling};
}

SettingsBlokInfo tile(const char *ru, const char *en, const QString &icon, const QString &path, bool isVisible)
{
    return SettingsBlokInfo{QString::fromUtf8(ru), QString::fromUtf8(en), icon, icon, path, isVisible, false};
}

const std::array<SettingsBlokInfo, 17> &blocks()
{
    static const std::array<SettingsBlokInfo, 17> table{
        SettingsBlokInfo{QStringLiteral("Аккаунт"), QStringLiteral("Account"), QString(), QString(),
                         QStringLiteral("/account"), false, false},
        row("Войти", "Log in", QStringLiteral("/login"), false),
        tile("Проверка скорости", "Speed test", QStringLiteral("assets/icons/speedometr.svg"),
             QStringLiteral("/check_speed"), false),
        tile("Проверка прокси", "Proxy check", QStringLiteral("assets/icons/checklist.svg"),
             QStringLiteral("/check_proxy"), false),
        row("Партнерская программа 10%", "Partner program 10%", QStringLiteral("/partner_program"), true, true),
        row("Тип прокси", "Proxy type", QStringLiteral("/type_proxy"), true),
        row("Уведомления", "Notifications", QStringLiteral("/notifications"), true),
        row("Разрешенные IP", "Allowed IPs", QStringLiteral("/accept_ip"), true),
        row("Теги", "Tags", QStringLiteral("/tags"), true),
        row("Вопрос-ответ", "FAQ", QStringLiteral("/faq"), true),
        row("Написать нам", "Contact us", QStringLiteral("/feedback"), true),
        row("Язык", "Language", QStringLiteral("/language"), true),
        // The developer block keeps its Russian title in both languages.
        row("Логи", "Логи", QStringLiteral("/logs"), true),
        tile("Больше возможностей", "More options", QStringLiteral("assets/icons/share.svg"),
             QString::fromUtf8(build::siteUrl), true),
        row("Сменить пароль", "Change password", QStringLiteral("/change_password"), false),
        row("Результат", "Result", QStringLiteral("/result_check_proxy"), false),
        row("Результат", "Result", QStringLiteral("/result_check_speed"), false),
    };
    return table;
}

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
    return blocks().at(static_cast<size_t>(block));
}

QString title(SettingsBloks block, const shared::AppLocalizations &l10n)
{
    const SettingsBlokInfo &entry = info(block);
    return l10n.pick(entry.titleRu, entry.titleEn);
}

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
