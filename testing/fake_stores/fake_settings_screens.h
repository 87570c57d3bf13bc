/*
 * Backs the settings screens in tests with recorders for settings, language, overlays and
 * navigation. A screen's action becomes a recorded entry and leaves the displayed state alone, so
 * a test assigns the fields that should follow and emits the signals, with publish() on the
 * settings store. Titles, icons and arrows come from the app's own functions. A sheet or dialog is
 * not opened: navigation keeps the component and its properties and returns an id, which the
 * screen may later pass to close() on the overlays, where it is noted.
 */
#pragma once

#include "app/logic/settings/settings_bloks.h"
#include "app/navigation/overlay_model.h"
#include "domain/entities/access_ip_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/user_model.h"
#include "feature_billing/domain/entities/billing_models.h"
#include "shared/enums/shared_enums.h"
#include "testing/fake_stores/fake_balance_store.h"
#include "testing/fake_stores/fake_logo_store.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace tervane::testing {

// The members of the settings store that the settings screens read and call, with the same
// names; a test sets the fields and publishes them, and reads the calls back.
class FakeSettingsScreenStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isInitUser MEMBER isInitUser NOTIFY changed)
    Q_PROPERTY(tervane::domain::UserModel user MEMBER user NOTIFY changed)
    Q_PROPERTY(bool isLoadingUser MEMBER isLoadingUser NOTIFY changed)
    Q_PROPERTY(bool isDeletingAccount MEMBER isDeletingAccount NOTIFY isDeletingAccountChanged)
    Q_PROPERTY(bool isAccountDeletionEmailSent MEMBER isAccountDeletionEmailSent NOTIFY changed)
    Q_PROPERTY(QString version MEMBER version NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::AccessIpModel> accessIpList MEMBER accessIpList NOTIFY changed)
    Q_PROPERTY(bool isLoadingAddIP MEMBER isLoadingAddIP NOTIFY changed)
    Q_PROPERTY(bool isLoadingPaginationAccessip MEMBER isLoadingPaginationAccessip NOTIFY changed)
    Q_PROPERTY(bool isAccessipLoadFailed MEMBER isAccessipLoadFailed NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::TagsModel> tagsList MEMBER tagsList NOTIFY changed)
    Q_PROPERTY(bool isLoadingAddTag MEMBER isLoadingAddTag NOTIFY changed)
    Q_PROPERTY(QStringList deletingTagIds MEMBER deletingTagIds NOTIFY changed)
    Q_PROPERTY(QStringList deletingAccessIpIds MEMBER deletingAccessIpIds NOTIFY changed)
    Q_PROPERTY(bool isLoadingPaginationTags MEMBER isLoadingPaginationTags NOTIFY changed)
    Q_PROPERTY(bool isTagsLoadFailed MEMBER isTagsLoadFailed NOTIFY changed)
    Q_PROPERTY(QVariant tagColorSelected MEMBER tagColorSelected NOTIFY changed)
    Q_PROPERTY(tervane::shared::TypeProxyEnum typeProxy MEMBER typeProxy NOTIFY changed)
    Q_PROPERTY(bool flagPushNotification MEMBER flagPushNotification NOTIFY changed)
    Q_PROPERTY(tervane::app::settings_bloks::SettingsBloks selectedBlock MEMBER selectedBlock NOTIFY changed)
    Q_PROPERTY(QVariant selectedPersonalBlock MEMBER selectedPersonalBlock NOTIFY changed)
    Q_PROPERTY(bool isGuest MEMBER isGuest NOTIFY changed)
    Q_PROPERTY(QVariantList visibleVerticalBlocks MEMBER visibleVerticalBlocks NOTIFY changed)
    Q_PROPERTY(QVariantList visiblePersonalBlocks MEMBER visiblePersonalBlocks NOTIFY changed)
    Q_PROPERTY(QString accessIpControllerText MEMBER accessIpControllerText NOTIFY changed)
    Q_PROPERTY(QString tagControllerText MEMBER tagControllerText NOTIFY changed)
public:
    using SettingsBloks = app::SettingsBloks;
    using PersonalDesktopSettings = app::PersonalDesktopSettings;

    bool isInitUser = false;
    // Designated initializers name just these two members, so the rest of UserModel keeps its
    // defaults; they have to stay in the order the struct declares them.
    domain::UserModel user{.id = 7, .email = QStringLiteral("demo@tervane.test")};
    bool isLoadingUser = false;
    bool isDeletingAccount = false;
    bool isAccountDeletionEmailSent = false;
    QString version = QStringLiteral("1.4.2");
    QList<domain::AccessIpModel> accessIpList;
    bool isLoadingAddIP = false;
    bool isLoadingPaginationAccessip = false;
    bool isAccessipLoadFailed = false;
    QList<domain::TagsModel> tagsList;
    bool isLoadingAddTag = false;
    QStringList deletingTagIds;
    QStringList deletingAccessIpIds;
    bool isLoadingPaginationTags = false;
    bool isTagsLoadFailed = false;
    // Invalid at the start, which QML sees as undefined, so no colour is chosen until a test or
    // QML sets one; selectedColor() only records.
    QVariant tagColorSelected;
    shared::TypeProxyEnum typeProxy = shared::TypeProxyEnum::http;
    bool flagPushNotification = false;
    SettingsBloks selectedBlock = SettingsBloks::typeProxy;
    // A QVariant can also be empty, for no personal row selected. clearSelectedPersonalBlock()
    // only records and does not empty it.
    QVariant selectedPersonalBlock = QVariant::fromValue(PersonalDesktopSettings::account);
    bool isGuest = false;
    QVariantList visibleVerticalBlocks;
    QVariantList visiblePersonalBlocks;
    QString accessIpControllerText;
    QString tagControllerText;

    // Each call as "name" or "name:arguments".
    QStringList calls;

    FakeSettingsScreenStore()
    {
        // The vertical rows are a fixed list chosen here, while the personal rows come from
        // app::visiblePersonalSettings(), so a change in that function alters the second list and
        // not the first.
        setBlocks({SettingsBloks::partnerProgram, SettingsBloks::typeProxy, SettingsBloks::settingsNotifications,
                   SettingsBloks::acceptIp, SettingsBloks::tags, SettingsBloks::faq, SettingsBloks::feedback,
                   SettingsBloks::language, SettingsBloks::morePossibilities});
        for (const auto row : app::visiblePersonalSettings(true))
            visiblePersonalBlocks.append(QVariant::fromValue(row));
    }

    // Replaces the rows, in the order given, and emits nothing; call publish() afterwards if a
    // screen is already bound. Clearing first keeps a second call from appending to the rows the
    // constructor put in.
    void setBlocks(const QList<SettingsBloks> &blocks)
    {
        visibleVerticalBlocks.clear();
        for (const SettingsBloks block : blocks)
            visibleVerticalBlocks.append(QVariant::fromValue(block));
    }
    void publish()
    {
        // Two signals, as isDeletingAccount is notified by the second; with only changed() its
        // bindings would keep the old value.
        Q_EMIT changed();
        Q_EMIT isDeletingAccountChanged();
    }
    // Plays the end of a password change: updatePassword() only records, so a screen hears of the
    // outcome when the test calls this, with false for a password that was not changed. The
    // parameter hides the changed() signal inside the body.
    void finishPasswordUpdate(bool changed = true) { Q_EMIT updatePasswordFinished(changed); }

    Q_INVOKABLE [[nodiscard]] QString blockTitle(tervane::app::settings_bloks::SettingsBloks block,
                                                 const QString &languageCode) const
    {
        // The language comes as an argument, not from this store, so a QML binding that passes the
        // current code is evaluated again when that code changes.
        return app::title(block, shared::AppLocalizations::forLanguageCode(languageCode));
    }
    Q_INVOKABLE [[nodiscard]] QString blockIcon(tervane::app::settings_bloks::SettingsBloks block) const
    {
        return app::info(block).icon;
    }
    Q_INVOKABLE [[nodiscard]] QString blockDesktopIcon(tervane::app::settings_bloks::SettingsBloks block) const
    {
        return app::info(block).desktopIcon;
    }
    Q_INVOKABLE [[nodiscard]] QString personalBlockTitle(tervane::app::settings_bloks::PersonalDesktopSettings row,
                                                         const QString &languageCode) const
    {
        return app::title(row, shared::AppLocalizations::forLanguageCode(languageCode));
    }
    Q_INVOKABLE [[nodiscard]] bool personalBlockHasArrow(tervane::app::settings_bloks::PersonalDesktopSettings row) const
    {
        return app::info(row).hasArrow;
    }

    Q_INVOKABLE void openSelectedBlocks(const QString &location, tervane::app::settings_bloks::SettingsBloks block)
    {
        // The block is written by the path in its app::info() entry, not by the enum's number, and
        // selectedBlock is left as it was.
        calls << QStringLiteral("openSelectedBlocks:%1:%2").arg(location, app::info(block).path);
    }
    Q_INVOKABLE void openSelectedPersonalBlocks(const QString &location,
                                                tervane::app::settings_bloks::PersonalDesktopSettings row)
    {
        // Rows are written as the enum's integer, unlike the blocks above, so reordering
        // PersonalDesktopSettings can change the recorded text.
        calls << QStringLiteral("openSelectedPersonalBlocks:%1:%2").arg(location).arg(static_cast<int>(row));
    }
    Q_INVOKABLE void clearSelectedPersonalBlock() { calls << QStringLiteral("clearSelectedPersonalBlock"); }
    Q_INVOKABLE void fetchUser() { calls << QStringLiteral("fetchUser"); }
    Q_INVOKABLE void deleteAccount() { calls << QStringLiteral("deleteAccount"); }
    // Some calls are recorded under names other than the method's: "logOut" here, and "openEmail",
    // "leave", "moreAccessips" and "moreTags" further down.
    Q_INVOKABLE void logOutRequest() { calls << QStringLiteral("logOut"); }
    Q_INVOKABLE void updatePassword(const QString &password, const QString &languageCode)
    {
        // One arg() call fills both markers in a single pass, so a password holding "%2" is
        // recorded as typed; two chained calls would replace that text with the language code.
        calls << QStringLiteral("updatePassword:%1:%2").arg(password, languageCode);
    }
    Q_INVOKABLE void openEmailAfterAccountDeletion() { calls << QStringLiteral("openEmail"); }
    Q_INVOKABLE void leaveAfterAccountDeletion() { calls << QStringLiteral("leave"); }
    Q_INVOKABLE void createAccessIP(const QString &address, const QString &languageCode)
    {
        calls << QStringLiteral("createAccessIP:%1:%2").arg(address, languageCode);
    }
    Q_INVOKABLE void loadAccessips() { calls << QStringLiteral("moreAccessips"); }
    Q_INVOKABLE void retryAccessips() { calls << QStringLiteral("retryAccessips"); }
    Q_INVOKABLE void deleteAccessIP(const QString &id) { calls << QStringLiteral("deleteAccessIP:%1").arg(id); }
    Q_INVOKABLE void createTeg(const QString &text, tervane::shared::TagsColor color, const QString &languageCode)
    {
        calls << QStringLiteral("createTeg:%1:%2:%3").arg(text, shared::value(color), languageCode);
    }
    Q_INVOKABLE void fetchTags() { calls << QStringLiteral("fetchTags"); }
    Q_INVOKABLE void loadTags() { calls << QStringLiteral("moreTags"); }
    Q_INVOKABLE void retryTags() { calls << QStringLiteral("retryTags"); }
    Q_INVOKABLE void deleteTeg(const QString &id) { calls << QStringLiteral("deleteTeg:%1").arg(id); }
    Q_INVOKABLE void selectedColor(tervane::shared::TagsColor color)
    {
        calls << QStringLiteral("selectedColor:%1").arg(shared::value(color));
    }
    Q_INVOKABLE void changeProtocol(tervane::shared::TypeProxyEnum value)
    {
        // typeProxy keeps its value, so the screen goes on showing the old protocol until a test
        // assigns the new one and publishes.
        calls << QStringLiteral("changeProtocol:%1").arg(shared::label(value));
    }
    Q_INVOKABLE void changeFlagPushNotification(bool value)
    {
        calls << QStringLiteral("changeFlagPushNotification:%1").arg(value ? u"true" : u"false");
    }

Q_SIGNALS:
    void changed();
    void isDeletingAccountChanged();
    void updatePasswordFinished(bool changed);
};

// The language store's two members the language screen uses.
class FakeLocaleStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString selectedLanguageCode MEMBER selectedLanguageCode NOTIFY changed)
public:
    // Stays the same when changeLanguage() is called. There is no publish() here: after assigning
    // a new code a test emits changed() itself, which Qt allows because signals are public.
    QString selectedLanguageCode = QStringLiteral("en");
    QStringList calls;

    Q_INVOKABLE void changeLanguage(const QString &code) { calls << QStringLiteral("changeLanguage:") + code; }

Q_SIGNALS:
    void changed();
};

// The overlays through which a dialog host closes the dialog it opened.
class FakeOverlays : public app::OverlayModel {
    Q_OBJECT
public:
    QList<int> closed;

    Q_INVOKABLE bool close(int id)
    {
        // Ids are kept in the order they were closed, repeats included. The call succeeds for
        // whatever id is given, since no entry is looked up.
        closed << id;
        return true;
    }
};

// Navigation as the settings screens use it; every call recorded in order.
class FakeSettingsNavigation : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::app::OverlayModel *overlays READ overlays CONSTANT)
public:
    QStringList calls;
    // Held by value, so the pointer from overlays() stays valid for as long as the navigation
    // object lives.
    FakeOverlays overlayList;
    // Becomes null when the component is destroyed, for instance with the screen that declared it,
    // so check it before use.
    QPointer<QQmlComponent> lastComponent;
    QVariantMap lastProperties;

    [[nodiscard]] app::OverlayModel *overlays() { return &overlayList; }

    Q_INVOKABLE void pop() { calls << QStringLiteral("pop"); }
    Q_INVOKABLE void go(const QString &path) { calls << QStringLiteral("go:") + path; }
    // The unnamed last argument lets callers pass extra data, but it is left out of the record;
    // pushNested() does the same.
    Q_INVOKABLE void push(const QString &path, const QVariant & = {}) { calls << QStringLiteral("push:") + path; }
    Q_INVOKABLE void pushNested(const QString &location, const QString &path, const QString &prefix,
                                const QVariant & = {})
    {
        calls << QStringLiteral("pushNested:%1:%2:%3").arg(location, path, prefix);
    }
    Q_INVOKABLE int showBottomSheet(QQmlComponent *component, const QVariantMap &properties = {})
    {
        calls << QStringLiteral("showBottomSheet");
        lastComponent = component;
        lastProperties = properties;
        // Fixed ids, 1 for a sheet and 2 for a dialog, so the closed list shows which kind the
        // screen closed but not which of two sheets.
        return 1;
    }
    Q_INVOKABLE int showAlertDialog(QQmlComponent *component, const QVariantMap &properties = {},
                                    bool barrierDismissible = true)
    {
        // The word "modal" stands for barrierDismissible being false. The default is true, so a
        // call without that argument records "showAlertDialog:dismissible".
        calls << QStringLiteral("showAlertDialog:%1").arg(barrierDismissible ? u"dismissible" : u"modal");
        lastComponent = component;
        lastProperties = properties;
        return 2;
    }
};

} // namespace tervane::testing
