// The proxy details, notes and local-proxy form screens over fake stores: the facts of a
// purchased proxy with copy, check and auto-renewal, the chip editor's adds and removals, the
// notes' edit and save, the form's messages, protocol and method coupling and submit, in both
// languages. Any QML warning fails the test.
#include "app/accessibility/secret_field_accessible.h"
#include "app/design/design_system.h"
#include "app/logic/proxy/proxy_details_format.h"
#include "testing/fake_stores/fake_proxy_detail_stores.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)

using namespace tervane;
using tervane::testing::inside;
using tervane::testing::textOf;
using domain::LocalProxyAuthenticationMethod;
using shared::TypeProxyEnum;
using tervane::testing::FakeLocalProxyFormStore;
using tervane::testing::FakeNavigation;
using tervane::testing::FakeProxyDetailStore;
using tervane::testing::FakeSettingsStore;

namespace {

const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

domain::TagsModel tag(qint64 id, const char *value)
{
    domain::TagsModel result;
    result.id = id;
    result.value = QString::fromLatin1(value);
    return result;
}

domain::AccessIpModel address(qint64 id, const char *value)
{
    domain::AccessIpModel result;
    result.id = id;
    result.value = QString::fromLatin1(value);
    return result;
}

domain::ProxyModel purchasedProxy()
{
    domain::ProxyModel proxy;
    proxy.id = 12;
    proxy.orderId = 4711;
    proxy.ip = QStringLiteral("203.0.113.12");
    proxy.countryId = QStringLiteral("de");
    proxy.ipType = shared::IpType::dedicated;
    proxy.portHttp = 8080;
    proxy.portSocks5 = 1080;
    proxy.username = QStringLiteral("alice");
    proxy.password = QStringLiteral("s3cret");
    proxy.dateStart = QStringLiteral("2025-12-01T10:30:00");
    proxy.dateEnd = now.addDays(45).addSecs(60).toString(Qt::ISODate);
    proxy.autoRenewal = 30;
    proxy.comment = QStringLiteral("Shop account");
    proxy.tags = {tag(1, "work"), tag(2, "home")};
    proxy.accessIps = {address(7, "198.51.100.1")};
    return proxy;
}

class ProxyDetailViewTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeProxyDetailStore store{now};
    FakeSettingsStore settings;
    FakeNavigation navigation;
    FakeLocalProxyFormStore form;
    tervane::testing::QmlHarness harness{QSize(440, 1600)};
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>(now);

    void SetUp() override
    {
        // The formatter singleton of this engine tells the time by the test's clock.
        QQmlComponent probe(&harness.engine());
        probe.setData("import QtQml\nimport Tervane.Proxy\nQtObject { readonly property QtObject target: ProxyDetailsFormat }",
                      QUrl(QStringLiteral("qrc:/tests/details_format_probe.qml")));
        std::unique_ptr<QObject> probed(probe.create());
        ASSERT_NE(probed, nullptr) << probe.errorString().toStdString();
        auto *format = qobject_cast<app::ProxyDetailsFormat *>(probed->property("target").value<QObject *>());
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
        store.detailProxy = purchasedProxy();
    }

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }

    QQuickItem *load(const char *type, QVariantMap properties)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Proxy\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    QQuickItem *loadDetails()
    {
        return load("AboutProxyScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                         {QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(&settings)},
                                         {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)},
                                         {QStringLiteral("location"), QStringLiteral("/my_proxy/about_proxy")}});
    }
    QQuickItem *loadChips(int kind)
    {
        return load("EditProxyChipsWidget", {{QStringLiteral("kind"), kind},
                                             {QStringLiteral("width"), 400},
                                             {QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(&store)},
                                             {QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(&settings)}});
    }
    QQuickItem *loadForm()
    {
        return load("LocalProxyFormScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&form)},
                                             {QStringLiteral("width"), 440},
                                             {QStringLiteral("height"), 1200}});
    }

    QQuickItem *item(const QString &objectName)
    {
        QQuickItem *found = harness.find(objectName);
        EXPECT_NE(found, nullptr) << "no item " << objectName.toStdString();
        return found;
    }
    QQuickItem *item(const char *objectName) { return item(QString::fromLatin1(objectName)); }
    // The first item with the name inside another one.
    QString rowValue(const char *row) { return textOf(inside(item(row), "infoRowValue")); }
    QString dateValue(const char *row) { return textOf(inside(item(row), "dateRowValue")); }
    bool shown(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        return found != nullptr && found->isVisible();
    }
    QStringList visibleTexts(const char *objectName, const char *textName)
    {
        QStringList texts;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                texts << textOf(inside(found, textName));
        }
        return texts;
    }
    void clickButton(const char *objectName) { harness.click(inside(item(objectName), "buttonTapArea")); }
    // Focuses a text field and types into it.
    void typeInto(QQuickItem *field, const QString &text)
    {
        QQuickItem *input = field ? field->property("inputItem").value<QQuickItem *>() : nullptr;
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness.typeText(text);
        harness.settle();
    }
    void publish()
    {
        store.publish();
        form.publish();
        harness.settle();
    }
};

// --- the details screen ---

TEST_F(ProxyDetailViewTest, DetailsShowEveryFactOfThePurchasedProxy)
{
    loadDetails();
    EXPECT_EQ(rowValue("orderRow"), QStringLiteral("4711"));
    EXPECT_EQ(rowValue("versionRow"), QStringLiteral("IPv4VIP"));
    EXPECT_EQ(rowValue("ipRow"), QStringLiteral("203.0.113.12"));
    EXPECT_EQ(rowValue("portRow"), QStringLiteral("8080"));
    EXPECT_EQ(rowValue("loginRow"), QStringLiteral("alice"));
    EXPECT_EQ(rowValue("passwordRow"), QStringLiteral("••••••"));
    EXPECT_EQ(rowValue("protocolRow"), QStringLiteral("HTTP"));
    EXPECT_FALSE(shown("suspendedRow"));
    EXPECT_EQ(dateValue("dateStartRow"), QStringLiteral("01.12.2025, 10:30"));
    EXPECT_EQ(dateValue("remainingRow"), QStringLiteral("1 month 15 days"));
    EXPECT_EQ(textOf(inside(item("autoRenewalRow"), "dateRowValue")), QStringLiteral("30 days"));
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"), (QStringList{QStringLiteral("198.51.100.1"), QStringLiteral("work"),
                                                                  QStringLiteral("home")}));

    // The eye reveals the password and hides it again.
    harness.click(inside(item("passwordRow"), "infoRowReveal"));
    harness.settle();
    EXPECT_EQ(rowValue("passwordRow"), QStringLiteral("s3cret"));
    harness.click(inside(item("passwordRow"), "infoRowReveal"));
    harness.settle();
    EXPECT_EQ(rowValue("passwordRow"), QStringLiteral("••••••"));

    // A SOCKS5 proxy shows its SOCKS5 port; a suspension comes first in the dates, in red.
    store.protocol = TypeProxyEnum::socks;
    store.detailProxy.suspendedTill = QStringLiteral("2026-01-10T08:00:00");
    store.detailProxy.autoRenewal = 0;
    publish();
    EXPECT_EQ(rowValue("portRow"), QStringLiteral("1080"));
    EXPECT_EQ(rowValue("protocolRow"), QStringLiteral("SOCKS5"));
    ASSERT_TRUE(shown("suspendedRow"));
    EXPECT_EQ(dateValue("suspendedRow"), QStringLiteral("10.01.2026, 08:00"));
    EXPECT_EQ(inside(item("suspendedRow"), "dateRowLabel")->property("color").value<QColor>(), QColor(0xFFE23A3A));
    EXPECT_EQ(textOf(inside(item("autoRenewalRow"), "dateRowValue")), QStringLiteral("Disabled"));
}

// The order id reaches the screen as text: every digit, also beyond a double's 53 bits.
TEST_F(ProxyDetailViewTest, TheOrderIdShowsEveryDigit)
{
    for (const qint64 orderId : {qint64(9007199254740993), std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(orderId);
        store.detailProxy.orderId = orderId;
        loadDetails();
        EXPECT_EQ(rowValue("orderRow"), QString::number(orderId));
    }
}

TEST_F(ProxyDetailViewTest, DetailsInRussian)
{
    setLanguage("ru");
    loadDetails();
    EXPECT_EQ(item("proxyPageAppBar")->property("title").toString(), QStringLiteral("О прокси"));
    EXPECT_EQ(dateValue("remainingRow"), QStringLiteral("1 месяц 15 дней"));
    EXPECT_EQ(textOf(inside(item("autoRenewalRow"), "dateRowValue")), QStringLiteral("30 дней"));
    EXPECT_EQ(textOf(inside(item("checkProxyButton"), "buttonLabel")), QStringLiteral("Проверить прокси"));
    harness.click(item("ipRow"));
    EXPECT_EQ(navigation.snackBars, QStringList{QStringLiteral("Скопировано ”203.0.113.12”:3")});
}

TEST_F(ProxyDetailViewTest, CopyWritesTheClipboardAndTellsTheUserWithThePasswordMaskedAsItsRow)
{
    loadDetails();
    harness.click(item("passwordRow"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("s3cret")) << "copied while masked";
    // Revealed or not, the confirmation never shows the password.
    harness.click(inside(item("passwordRow"), "infoRowReveal"));
    harness.settle();
    harness.click(item("passwordRow"));
    harness.click(item("ipRow"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("203.0.113.12"));
    EXPECT_EQ(navigation.snackBars, (QStringList{QStringLiteral("Copied “••••••”:3"), QStringLiteral("Copied “••••••”:3"),
                                                 QStringLiteral("Copied “203.0.113.12”:3")}));
}

TEST_F(ProxyDetailViewTest, CheckRunsTheCheckerThenOpensItsResult)
{
    store.detailProxy.portHttp = 0;
    loadDetails();
    clickButton("checkProxyButton");
    harness.settle();
    ASSERT_EQ(settings.calls, (QStringList{QStringLiteral("checkProxy")}));
    ASSERT_EQ(settings.checked.size(), 1) << "only the SOCKS5 port is set";
    EXPECT_EQ(settings.checked.first().port, QStringLiteral("1080"));
    EXPECT_TRUE(item("checkProxyButton")->property("isLoading").toBool());
    EXPECT_TRUE(navigation.calls.isEmpty()) << "not before the check ends";

    settings.setLoading(false);
    harness.settle();
    EXPECT_EQ(navigation.calls,
              (QStringList{QStringLiteral("pushNested:/my_proxy/about_proxy:/result_check_proxy:/home")}));
    EXPECT_EQ(navigation.lastExtra.toMap().value(QStringLiteral("withState")), QVariant(false));
}

TEST_F(ProxyDetailViewTest, AutoRenewalRowOpensThePeriodSheetForThisProxy)
{
    loadDetails();
    harness.click(item("autoRenewalRow"));
    ASSERT_EQ(navigation.calls, QStringList{QStringLiteral("showBottomSheet")});
    EXPECT_EQ(navigation.lastSheetProperties.value(QStringLiteral("currentPeriod")).toInt(), 30);

    // The sheet itself: a period closes it and sets the proxy's auto-renewal.
    std::unique_ptr<QObject> sheet(navigation.lastSheet->createWithInitialProperties(
        navigation.lastSheetProperties, navigation.lastSheet->creationContext()));
    ASSERT_NE(sheet, nullptr) << navigation.lastSheet->errorString().toStdString();
    QMetaObject::invokeMethod(sheet.get(), "periodChosen", Q_ARG(int, 90));
    QMetaObject::invokeMethod(sheet.get(), "disconnectTapped");
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("autoRenewal:12:90"), QStringLiteral("autoRenewal:12:0")}));
    EXPECT_EQ(navigation.calls.count(QStringLiteral("pop")), 2);
}

// --- the chip editor ---

TEST_F(ProxyDetailViewTest, ChipEditorAddsASuggestionAndSendsTheWholeList)
{
    settings.searchTags = {tag(3, "travel"), tag(4, "family")};
    loadChips(0);
    EXPECT_EQ(settings.calls, QStringList{QStringLiteral("searchTags:")}) << "the whole list at opening";
    EXPECT_EQ(textOf(item("chipsTitle")), QStringLiteral("Tags"));
    EXPECT_EQ(textOf(item("chipsLimitNote")), QStringLiteral("Maximum 5 tags"));
    EXPECT_FALSE(shown("chipsWarning"));

    typeInto(item("chipSearchField"), QStringLiteral("tr"));
    EXPECT_EQ(settings.calls.last(), QStringLiteral("searchTags:tr"));
    ASSERT_TRUE(shown("chipSuggestions"));
    harness.click(harness.findAll(QStringLiteral("chipSuggestion")).first());
    harness.settle();
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"),
              (QStringList{QStringLiteral("work"), QStringLiteral("home"), QStringLiteral("travel")}));
    EXPECT_FALSE(shown("chipSuggestions"));

    clickButton("chipsApply");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("putTags:1,2,3")});
}

TEST_F(ProxyDetailViewTest, ChipEditorRemovesCarriedChipsThroughTheStore)
{
    // A carried tag whose id is beyond a JavaScript number's integers (2^53 + 1).
    constexpr qint64 bigId = 9007199254740993;
    store.detailProxy.tags = {tag(bigId, "work"), tag(2, "home")};
    settings.searchTags = {tag(3, "travel")};
    loadChips(0);
    typeInto(item("chipSearchField"), QStringLiteral("t"));
    harness.click(harness.findAll(QStringLiteral("chipSuggestion")).first());
    harness.settle();

    // Picked in this sheet: gone at once, no request.
    harness.click(inside(harness.findAll(QStringLiteral("proxyChip")).at(2), "chipRemove"));
    harness.settle();
    EXPECT_TRUE(store.calls.isEmpty());
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"), (QStringList{QStringLiteral("work"), QStringLiteral("home")}));

    // Carried by the proxy: asked on the server, removed only on success.
    harness.click(inside(harness.findAll(QStringLiteral("proxyChip")).first(), "chipRemove"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("deleteTag:9007199254740993")});
    store.removeFinished(0, bigId, false);
    harness.settle();
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"), (QStringList{QStringLiteral("work"), QStringLiteral("home")}));
    store.removeFinished(0, bigId, true);
    harness.settle();
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"), QStringList{QStringLiteral("home")});
}

TEST_F(ProxyDetailViewTest, AddressEditorStopsAtThreeAndWarns)
{
    setLanguage("ru");
    store.detailProxy.accessIps = {address(7, "198.51.100.1"), address(8, "198.51.100.2"), address(9, "198.51.100.3")};
    loadChips(1);
    EXPECT_EQ(settings.calls, QStringList{QStringLiteral("searchAccessip:")});
    EXPECT_EQ(textOf(item("chipsTitle")), QStringLiteral("Разрешенные IP"));
    EXPECT_EQ(textOf(item("chipsWarning")), QStringLiteral("Применение изменений может занимать до 10 минут"));
    EXPECT_FALSE(item("chipSearchField")->isEnabled()) << "no fourth address";
    EXPECT_EQ(textOf(inside(item("chipsApply"), "buttonLabel")), QStringLiteral("Добавить"));
}

// --- notes ---

TEST_F(ProxyDetailViewTest, NotesEditAndSaveThroughTheStore)
{
    load("NotesScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)}});
    EXPECT_EQ(textOf(item("notesText")), QStringLiteral("Shop account"));
    EXPECT_TRUE(shown("notesClose"));
    EXPECT_FALSE(shown("notesSave"));

    harness.click(item("notesEdit"));
    harness.settle();
    ASSERT_TRUE(store.isEditingNotes);
    EXPECT_FALSE(shown("notesClose"));
    EXPECT_FALSE(shown("notesEdit"));
    EXPECT_EQ(item("notesField")->property("currentText").toString(), QStringLiteral("Shop account"));

    store.calls.clear();
    typeInto(item("notesField"), QStringLiteral("!"));
    ASSERT_EQ(store.notesText.size(), 13);
    EXPECT_TRUE(store.notesText.contains(u'!'));
    clickButton("notesSave");
    harness.settle();
    // A second tap while the save runs does nothing.
    clickButton("notesSave");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("saveNotes:") + store.notesText});
}

TEST_F(ProxyDetailViewTest, NotesBackLeavesEditModeFirst)
{
    setLanguage("ru");
    QQuickItem *notes = load("NotesScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)}});
    QSignalSpy closes(notes, SIGNAL(closeRequested()));
    harness.click(item("notesEdit"));
    harness.settle();
    EXPECT_EQ(textOf(inside(item("notesCancel"), "buttonLabel")), QStringLiteral("Отменить"));
    EXPECT_EQ(textOf(inside(item("notesSave"), "buttonLabel")), QStringLiteral("Сохранить изменения"));

    harness.click(item("appBarLeading"));
    EXPECT_FALSE(store.isEditingNotes);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("toggleIsEditingNotes"), QStringLiteral("toggleIsEditingNotes")}));
}

// --- the local-proxy form ---

TEST_F(ProxyDetailViewTest, FormTitlesAndSubmitFollowAddingOrEditing)
{
    loadForm();
    EXPECT_EQ(item("localProxyFormAppBar")->property("title").toString(), QStringLiteral("Add proxy"));
    EXPECT_EQ(textOf(inside(item("localProxySubmit"), "buttonLabel")), QStringLiteral("Add"));
    clickButton("localProxySubmit");
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("submit")});

    form.isEditing = true;
    form.nameControllerText = QStringLiteral("Office");
    form.hostControllerText = QStringLiteral("proxy.example.org");
    form.portControllerText = QStringLiteral("3128");
    form.isCreating = true;
    publish();
    EXPECT_EQ(item("localProxyFormAppBar")->property("title").toString(), QStringLiteral("Edit"));
    EXPECT_EQ(textOf(inside(item("localProxySubmit"), "buttonLabel")), QStringLiteral("Save"));
    EXPECT_EQ(item("localProxyNameInput")->property("currentText").toString(), QStringLiteral("Office"));
    EXPECT_EQ(item("localProxyPortInput")->property("currentText").toString(), QStringLiteral("3128"));
    EXPECT_TRUE(item("localProxySubmit")->property("isLoading").toBool());
}

TEST_F(ProxyDetailViewTest, FormShowsTheStoresMessagesAndReportsEdits)
{
    loadForm();
    form.hostError = QStringLiteral("Enter a valid host");
    form.portError = QStringLiteral("Enter a valid port");
    publish();
    EXPECT_EQ(textOf(inside(item("localProxyHostInput"), "fieldError")), QStringLiteral("Enter a valid host"));
    EXPECT_EQ(textOf(inside(item("localProxyPortInput"), "fieldError")), QStringLiteral("Enter a valid port"));
    EXPECT_TRUE(inside(item("localProxyHostInput"), "fieldError")->isVisible());

    typeInto(item("localProxyHostInput"), QStringLiteral("h"));
    EXPECT_EQ(form.calls.last(), QStringLiteral("edit:host:h"));
    EXPECT_FALSE(inside(item("localProxyHostInput"), "fieldError")->isVisible());

    // Letters are dropped from the port.
    typeInto(item("localProxyPortInput"), QStringLiteral("8a0"));
    EXPECT_EQ(form.portControllerText, QStringLiteral("80"));
}

TEST_F(ProxyDetailViewTest, FormCouplesProtocolAndMethod)
{
    form.authenticationMethod = LocalProxyAuthenticationMethod::basicHttp;
    loadForm();
    EXPECT_EQ(textOf(item("authenticationMethodText")), QStringLiteral("Basic HTTP authentication"));
    EXPECT_EQ(item("localProxyProtocolSelector")->property("selectedIndex").toInt(), 0);

    harness.click(item("groupButton1"));
    harness.settle();
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("setProtocol:SOCKS5")});
    EXPECT_EQ(item("localProxyProtocolSelector")->property("selectedIndex").toInt(), 1);
    EXPECT_EQ(textOf(item("authenticationMethodText")), QStringLiteral("By username and password"));

    // The method sheet: basic HTTP switches the selector back to HTTP.
    QQuickItem *sheet = harness.loadInline("import QtQuick\nimport Tervane.Proxy\nLocalProxyAuthenticationSheet { width: 400 }\n",
                                           {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&form)}});
    ASSERT_NE(sheet, nullptr) << harness.warnings().join(u'\n').toStdString();
    harness.settle();
    QSignalSpy closed(sheet, SIGNAL(closed()));
    harness.click(item("containerButton2"));
    harness.settle();
    EXPECT_EQ(form.protocol, TypeProxyEnum::http);
    EXPECT_EQ(form.authenticationMethod, LocalProxyAuthenticationMethod::basicHttp);
    EXPECT_EQ(closed.count(), 1);
    // Cancel only closes.
    clickButton("actionMenuCancel");
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(form.authenticationMethod, LocalProxyAuthenticationMethod::basicHttp);
}

TEST_F(ProxyDetailViewTest, FormHidesCredentialsForTheAddressMethod)
{
    setLanguage("ru");
    form.usernameControllerText = QStringLiteral("bob");
    loadForm();
    EXPECT_EQ(item("localProxyFormAppBar")->property("title").toString(), QStringLiteral("Добавить прокси"));
    EXPECT_EQ(textOf(inside(item("localProxySubmit"), "buttonLabel")), QStringLiteral("Добавить"));
    EXPECT_TRUE(shown("localProxyUsername"));
    EXPECT_TRUE(shown("localProxyPassword"));

    form.authenticationMethod = LocalProxyAuthenticationMethod::ipAddress;
    publish();
    EXPECT_EQ(textOf(item("authenticationMethodText")), QStringLiteral("По IP-адресу"));
    EXPECT_FALSE(shown("localProxyUsername"));
    EXPECT_FALSE(shown("localProxyPassword"));

    form.authenticationMethod = LocalProxyAuthenticationMethod::credentials;
    publish();
    EXPECT_TRUE(shown("localProxyUsername"));
    EXPECT_EQ(item("localProxyUsernameInput")->property("currentText").toString(), QStringLiteral("bob"));
}

// Someone without a mouse adds a proxy: Tab walks every control of the form in reading order,
// Space picks the protocol, typing fills the fields and Enter on the focused button submits.
namespace {
// Every text an accessibility event of the watched field carries on its way to the platform's
// bridge: the recorder stands where the bridge would, under the program's own update handler.
// The test platform keeps assistive tools off (the toolkit then hands no event to any handler),
// so events are given to the handler on top, as the toolkit gives them when a reader is on.
class AccessibilityEventRecorder {
public:
    AccessibilityEventRecorder()
    {
        QAccessible::installUpdateHandler(&AccessibilityEventRecorder::record);
        app::installSecretFieldAccessibility();
        top = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(top);
    }
    ~AccessibilityEventRecorder()
    {
        QAccessible::installUpdateHandler(nullptr);
        app::installSecretFieldAccessibility();
        watched = nullptr;
        texts.clear();
    }
    AccessibilityEventRecorder(const AccessibilityEventRecorder &) = delete;
    AccessibilityEventRecorder &operator=(const AccessibilityEventRecorder &) = delete;

    static void send(QAccessibleEvent *event) { top(event); }

    static inline QQuickItem *watched = nullptr;
    static inline QStringList texts;

private:
    static bool fromWatched(QObject *object)
    {
        for (auto *item = qobject_cast<QQuickItem *>(object); item != nullptr; item = item->parentItem()) {
            if (item == watched)
                return true;
        }
        return false;
    }
    static void record(QAccessibleEvent *event)
    {
        if (watched == nullptr || !fromWatched(event->object()))
            return;
        switch (event->type()) {
        case QAccessible::TextInserted:
            texts << static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
            break;
        case QAccessible::TextRemoved: texts << static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved(); break;
        case QAccessible::TextUpdated:
            texts << static_cast<QAccessibleTextUpdateEvent *>(event)->textRemoved()
                  << static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
            break;
        case QAccessible::ValueChanged:
            texts << static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
            break;
        default: break;
        }
    }

    static inline QAccessible::UpdateHandler top = nullptr;
};
} // namespace

// The edit form puts the stored password into its field, a clear empties it, typing adds to it:
// the toolkit's text input tells each change to assistive tools with the text itself. What reaches
// the platform's bridge is the mask, never the password; an ordinary field's text goes as it is.
// (Without a screen reader the test platform keeps assistive tools off, so the input's events
// are sent here as the input sends them, from the form's own fields.)
TEST_F(ProxyDetailViewTest, APasswordSetClearedOrTypedNeverReachesAnAccessibilityEvent)
{
    const AccessibilityEventRecorder recorder;
    loadForm();
    const QString password = QStringLiteral("s3cret-Pa55");
    form.isEditing = true;
    form.nameControllerText = QStringLiteral("Office");
    form.passwordControllerText = password;
    publish();
    QQuickItem *secret = item("localProxyPasswordInput")->property("inputItem").value<QQuickItem *>();
    QQuickItem *plain = item("localProxyNameInput")->property("inputItem").value<QQuickItem *>();
    ASSERT_NE(secret, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(secret->property("text").toString(), password);

    struct Change {
        const char *name;
        std::function<void(QQuickItem *input, const QString &text)> send;
    };
    const Change changes[] = {
        {"pre-filled",
         [](QQuickItem *input, const QString &text) {
             QAccessibleTextUpdateEvent event(input, 0, QString(), text);
             AccessibilityEventRecorder::send(&event);
         }},
        {"cleared",
         [](QQuickItem *input, const QString &text) {
             QAccessibleTextUpdateEvent event(input, 0, text, QString());
             AccessibilityEventRecorder::send(&event);
         }},
        {"typed",
         [](QQuickItem *input, const QString &text) {
             QAccessibleTextInsertEvent event(input, 0, text);
             AccessibilityEventRecorder::send(&event);
         }},
        {"erased",
         [](QQuickItem *input, const QString &text) {
             QAccessibleTextRemoveEvent event(input, 0, text);
             AccessibilityEventRecorder::send(&event);
         }},
        {"value",
         [](QQuickItem *input, const QString &text) {
             QAccessibleValueChangeEvent event(input, text);
             AccessibilityEventRecorder::send(&event);
         }},
    };
    const QString mask(password.size(), QChar(0x2022));
    for (const auto &change : changes) {
        AccessibilityEventRecorder::watched = secret;
        AccessibilityEventRecorder::texts.clear();
        change.send(secret, password);
        EXPECT_FALSE(AccessibilityEventRecorder::texts.isEmpty()) << change.name << ": the change is told";
        for (const QString &text : std::as_const(AccessibilityEventRecorder::texts))
            EXPECT_TRUE(text.isEmpty() || text == mask) << change.name << ": " << text.toStdString();

        AccessibilityEventRecorder::watched = plain;
        AccessibilityEventRecorder::texts.clear();
        change.send(plain, QStringLiteral("Office"));
        EXPECT_TRUE(AccessibilityEventRecorder::texts.contains(QStringLiteral("Office"))) << change.name;
    }

    // Shown on request, the password is what the field shows, and so what is told.
    harness.click(inside(item("localProxyPasswordInput"), "fieldEye"));
    harness.settle();
    AccessibilityEventRecorder::watched = secret;
    AccessibilityEventRecorder::texts.clear();
    changes[0].send(secret, password);
    EXPECT_TRUE(AccessibilityEventRecorder::texts.contains(password));
}

TEST_F(ProxyDetailViewTest, TheFormIsWalkedAndSubmittedWithTheKeyboardAlone)
{
    loadForm();
    QQuickItem *selector = item("localProxyProtocolSelector");
    const auto input = [this](const char *field) {
        return item(QString::fromLatin1(field))->property("inputItem").value<QQuickItem *>();
    };
    // The segments come from a repeater, so they are the selector's items but not its QObject children.
    const auto segment = [selector](int index) -> QQuickItem * {
        const QString name = QStringLiteral("groupButton%1").arg(index);
        QList<QQuickItem *> pending{selector};
        while (!pending.isEmpty()) {
            QQuickItem *current = pending.takeFirst();
            if (current->objectName() == name)
                return current;
            pending << current->childItems();
        }
        return nullptr;
    };
    QList<QQuickItem *> walk{item("appBarLeading")};
    for (int i = 0; segment(i) != nullptr; ++i)
        walk << segment(i);
    ASSERT_GE(walk.size(), 3);
    const int protocolStops = walk.size() - 1;
    walk << input("localProxyNameInput") << input("localProxyHostInput") << input("localProxyPortInput")
         << item("authenticationEdit") << item("authenticationPill") << input("localProxyUsernameInput")
         << input("localProxyPasswordInput") << inside(item("localProxyPasswordInput"), "fieldEye")
         << item("localProxySubmit");
    for (QQuickItem *stop : walk)
        ASSERT_NE(stop, nullptr);

    QQuickWindow &window = harness.window();
    const auto tab = [&] {
        harness.keyClick(Qt::Key_Tab);
        harness.settle();
    };
    tab();
    ASSERT_EQ(window.activeFocusItem(), walk[0]);
    tab();
    ASSERT_EQ(window.activeFocusItem(), walk[1]);
    tab();
    ASSERT_EQ(window.activeFocusItem(), walk[2]);
    harness.keyClick(Qt::Key_Space);
    harness.settle();
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("setProtocol:SOCKS5")});
    for (int i = 3; i <= protocolStops; ++i)
        tab();

    const QList<QPair<int, QString>> typed{{protocolStops + 1, QStringLiteral("Office")},
                                           {protocolStops + 2, QStringLiteral("proxy.example.org")},
                                           {protocolStops + 3, QStringLiteral("3128")},
                                           {protocolStops + 6, QStringLiteral("bob")},
                                           {protocolStops + 7, QStringLiteral("s3cret")}};
    for (int stop = protocolStops + 1; stop < walk.size(); ++stop) {
        tab();
        ASSERT_EQ(window.activeFocusItem(), walk[stop]) << "stop " << stop;
        for (const auto &entry : typed) {
            if (entry.first == stop) {
                harness.typeText(entry.second);
                harness.settle();
            }
        }
    }
    EXPECT_EQ(form.nameControllerText, QStringLiteral("Office"));
    EXPECT_EQ(form.hostControllerText, QStringLiteral("proxy.example.org"));
    EXPECT_EQ(form.portControllerText, QStringLiteral("3128"));
    EXPECT_EQ(form.usernameControllerText, QStringLiteral("bob"));
    EXPECT_EQ(form.passwordControllerText, QStringLiteral("s3cret"));
    EXPECT_TRUE(inside(item("localProxySubmit"), "focusRing")->isVisible());
    harness.keyClick(Qt::Key_Return);
    harness.settle();
    EXPECT_EQ(form.calls.last(), QStringLiteral("submit"));
}

} // namespace

