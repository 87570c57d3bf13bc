// The proxy details, notes and local-proxy form screens over the main shell's stores of the
// signed-in sample account, whose purchased proxy the fake web API serves: the facts of a purchased
// proxy with copy, check and auto-renewal, the chip editor's adds and removals, the notes' edit and
// save, the form's messages, protocol and method coupling and submit, in both languages. Any QML
// warning fails the test.
#include "app/accessibility/secret_field_accessible.h"
#include "app/design/design_system.h"
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/local_proxy_form_store.h"
#include "app/logic/proxy/proxy_details_format.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/navigation/snack_bar_queue.h"
#include "testing/program/program_view_test.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/wire_proxy.h"
#include "testing/fake_proxies/silent_server.h"
#include "testing/qml_harness/accessible_texts.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/qml_harness/view_queries.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)

using namespace tervane;
using tervane::testing::inside;
using tervane::testing::textOf;
using domain::LocalProxyAuthenticationMethod;
using shared::Json;
using shared::TypeProxyEnum;
using tervane::testing::FakeFault;
using tervane::testing::FakeWebApi;

namespace {

// Where the world's clock starts.
const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
constexpr qint64 proxyId = 12;
const QString detailsPage = QStringLiteral("/my_proxy/about_proxy");

Json tag(qint64 id, const char *value)
{
    return {{"id", id}, {"value", value}, {"color", "blue"}};
}

Json address(qint64 id, const char *value)
{
    return {{"id", id}, {"value", value}, {"name", ""}};
}

// The purchased proxy the details show, in the fake web API's wire form.
Json purchasedProxy()
{
    return tervane::testing::wireProxy(
        {.id = proxyId,
         .ip = "203.0.113.12",
         .portHttp = 8080,
         .username = "alice",
         .password = "s3cret",
         .orderId = 4711,
         .autoRenewal = 30,
         .dateStart = "2025-12-01T10:30:00.000Z",
         .dateEnd = now.addDays(45).addSecs(60).toString(Qt::ISODateWithMs).toStdString(),
         .comment = "Shop account",
         .tags = Json::array({tag(1, "work"), tag(2, "home")}),
         .accessIps = Json::array({address(7, "198.51.100.1")})});
}

class ProxyDetailViewTest : public tervane::testing::ProgramTest {
protected:
    // The account's tags and allowed addresses, and its purchased proxy as a test shapes it.
    Json accountTags = Json::array({tag(3, "travel"), tag(4, "family"), tag(1, "work"), tag(2, "home")});
    Json accountAddresses = Json::array({address(7, "198.51.100.1"), address(8, "198.51.100.2"),
                                         address(9, "198.51.100.3")});
    Json proxy = purchasedProxy();
    QStringList snackBars;
    // Owns the local-proxy forms a test opens.
    QObject forms;
    app::LocalProxyFormStore *form = nullptr;
    std::optional<tervane::testing::QmlHarness> harness{std::in_place, QSize(440, 1600)};

    void TearDown() override
    {
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join(u'\n').toStdString();
        harness.reset();
        closeWorld();
    }

    // The account on the server as the test shaped it, signed in with the proxy's details open.
    void openDetails()
    {
        ASSERT_NO_FATAL_FAILURE(openSignedIn(
            [this](FakeWebApi &server) {
                server.state().area<tervane::testing::FakeSettingsArea>().tags = accountTags;
                server.state().area<tervane::testing::FakeSettingsArea>().accessIps = accountAddresses;
                server.state().area<tervane::testing::FakeProxyArea>().proxies.prepend({QStringLiteral("active"), proxy});
            },
            detailsPage));
        // The formatter singleton of this engine tells the time by the world's clock.
        auto *format = tervane::testing::qmlSingleton<app::ProxyDetailsFormat>(*harness, "Tervane.Proxy", "ProxyDetailsFormat");
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
        navigation().setRootViewAttached(true);
        QObject::connect(navigation().snackBars(), &app::SnackBarQueue::currentChanged, &forms, [this] {
            app::SnackBarQueue *queue = navigation().snackBars();
            if (queue->visible())
                snackBars << QStringLiteral("%1:%2").arg(queue->text()).arg(queue->durationInSeconds());
        });
        showProxy();
    }

    // The details show the proxy as the list has it now.
    void showProxy()
    {
        for (const auto &listed : store().proxyList()) {
            if (listed.id == proxyId)
                store().setDetailProxy(listed);
        }
        ASSERT_EQ(store().detailProxy().id, proxyId);
    }

    // The server's proxy changes and the list is loaded again.
    void changeProxyOnServer(const std::function<void(Json &)> &change)
    {
        for (auto &entry : api.state().area<tervane::testing::FakeProxyArea>().proxies) {
            if (entry.proxy["id"] == proxyId)
                change(entry.proxy);
        }
        finish(locator().get<app::ProxyService>()->init(false));
        harness->settle();
    }

    app::ProxyStore &store() { return *stores().proxyStore(); }
    app::SettingsStore &settings() { return *stores().settingsStore(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness->engine(), QString::fromLatin1(language)); }

    QQuickItem *load(const char *type, QVariantMap properties)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Proxy\n") + type + " {}\n";
        QQuickItem *root = harness->loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
        return root;
    }
    QQuickItem *loadDetails()
    {
        return load("AboutProxyScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())},
                                         {QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(&settings())},
                                         {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())},
                                         {QStringLiteral("location"), detailsPage}});
    }
    QQuickItem *loadChips(int kind)
    {
        return load("EditProxyChipsWidget", {{QStringLiteral("kind"), kind},
                                             {QStringLiteral("width"), 400},
                                             {QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(&store())},
                                             {QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(&settings())}});
    }
    // The form as its page makes it: to add a proxy, or to edit the one given.
    QQuickItem *loadForm(const QVariant &editing = {})
    {
        form = shellScope().lookup<app::LocalProxyFormFactory>()->create(editing, false, &forms);
        return load("LocalProxyFormScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(form)},
                                             {QStringLiteral("width"), 440},
                                             {QStringLiteral("height"), 1200}});
    }
    // The program's form and settings start without a session: the form needs none.
    void openForm()
    {
        ASSERT_NO_FATAL_FAILURE(openSignedIn({}, QStringLiteral("/my_proxy/local_proxy_form")));
        navigation().setRootViewAttached(true);
    }

    QQuickItem *item(const QString &objectName) { return tervane::testing::expectItem(*harness, objectName); }
    QQuickItem *item(const char *objectName) { return item(QString::fromLatin1(objectName)); }
    // The first item with the name inside another one.
    QString rowValue(const char *row) { return textOf(inside(item(row), "infoRowValue")); }
    QString dateValue(const char *row) { return textOf(inside(item(row), "dateRowValue")); }
    bool shown(const char *objectName)
    {
        QQuickItem *found = harness->find(QString::fromLatin1(objectName));
        return found != nullptr && found->isVisible();
    }
    QStringList visibleTexts(const char *objectName, const char *textName)
    {
        QStringList texts;
        for (QQuickItem *found : harness->findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                texts << textOf(inside(found, textName));
        }
        return texts;
    }
    void clickButton(const char *objectName) { harness->click(inside(item(objectName), "buttonTapArea")); }
    // Focuses a text field and types into it.
    void typeInto(QQuickItem *field, const QString &text)
    {
        QQuickItem *input = field ? field->property("inputItem").value<QQuickItem *>() : nullptr;
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness->typeText(text);
        harness->settle();
    }
    // The snack bars shown so far, each after the one before has had its time.
    QStringList shownSnackBars()
    {
        for (int round = 0; round < 20 && navigation().snackBars()->visible(); ++round)
            clock->advance(std::chrono::seconds(navigation().snackBars()->durationInSeconds()));
        return snackBars;
    }
    // The program runs until `done` (false if it never holds), and the views catch up.
    bool settle(const std::function<bool()> &done)
    {
        const bool held = settleUntil(done);
        harness->settle();
        return held;
    }
    // "METHOD path" of what the fake web API was asked, with the body where there is one.
    [[nodiscard]] QStringList requests(const QString &method, const QString &pathStart) const
    {
        QStringList found;
        for (const auto &request : api.journal()) {
            if (request.method == method && request.path.startsWith(pathStart))
                found << (request.body.isEmpty() ? request.path
                                                 : request.path + u' ' + QString::fromUtf8(request.body));
        }
        return found;
    }
    // The search query of each request for the path.
    [[nodiscard]] QStringList searches(const QString &path) const
    {
        QStringList found;
        for (const auto &request : api.journal()) {
            if (request.method == u"GET" && request.path == path)
                found << request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        }
        return found;
    }
};

// --- the details screen ---

TEST_F(ProxyDetailViewTest, DetailsShowEveryFactOfThePurchasedProxy)
{
    openDetails();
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
    harness->click(inside(item("passwordRow"), "infoRowReveal"));
    harness->settle();
    EXPECT_EQ(rowValue("passwordRow"), QStringLiteral("s3cret"));
    harness->click(inside(item("passwordRow"), "infoRowReveal"));
    harness->settle();
    EXPECT_EQ(rowValue("passwordRow"), QStringLiteral("••••••"));

    // A SOCKS5 proxy shows its SOCKS5 port; a suspension comes first in the dates, in red.
    changeProxyOnServer([](Json &served) {
        served["suspended_till"] = "2026-01-10T08:00:00.000Z";
        served["auto_renewal"] = 0;
    });
    store().selectProxyProtocol(store().detailProxy(), TypeProxyEnum::socks);
    EXPECT_TRUE(settle([&] { return store().detailProtocol() == TypeProxyEnum::socks; }));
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
    openDetails();
    for (const qint64 orderId : {qint64(9007199254740993), std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(orderId);
        changeProxyOnServer([orderId](Json &served) { served["order_id"] = orderId; });
        loadDetails();
        EXPECT_EQ(rowValue("orderRow"), QString::number(orderId));
    }
}

TEST_F(ProxyDetailViewTest, DetailsInRussian)
{
    openDetails();
    setLanguage("ru");
    loadDetails();
    EXPECT_EQ(item("proxyPageAppBar")->property("title").toString(), QStringLiteral("О прокси"));
    EXPECT_EQ(dateValue("remainingRow"), QStringLiteral("1 месяц 15 дней"));
    EXPECT_EQ(textOf(inside(item("autoRenewalRow"), "dateRowValue")), QStringLiteral("30 дней"));
    EXPECT_EQ(textOf(inside(item("checkProxyButton"), "buttonLabel")), QStringLiteral("Проверить прокси"));
    harness->click(item("ipRow"));
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("Скопировано ”203.0.113.12”:3")});
}

TEST_F(ProxyDetailViewTest, CopyWritesTheClipboardAndTellsTheUserWithThePasswordMaskedAsItsRow)
{
    openDetails();
    loadDetails();
    harness->click(item("passwordRow"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("s3cret")) << "copied while masked";
    // Revealed or not, the confirmation never shows the password.
    harness->click(inside(item("passwordRow"), "infoRowReveal"));
    harness->settle();
    harness->click(item("passwordRow"));
    harness->click(item("ipRow"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("203.0.113.12"));
    EXPECT_EQ(shownSnackBars(), (QStringList{QStringLiteral("Copied “••••••”:3"), QStringLiteral("Copied “••••••”:3"),
                                      QStringLiteral("Copied “203.0.113.12”:3")}));
}

TEST_F(ProxyDetailViewTest, CheckRunsTheCheckerThenOpensItsResult)
{
    // A proxy on this machine that takes the connection and never answers: the check runs until
    // its time limit on the world's clock.
    tervane::testing::SilentServer silent{*clock};
    ASSERT_TRUE(silent.listen());
    proxy["ip"] = "127.0.0.1";
    proxy["port_http"] = 0;
    proxy["port_socks5"] = silent.port();
    openDetails();
    loadDetails();
    clickButton("checkProxyButton");
    harness->settle();
    EXPECT_TRUE(settings().isLoadingCheckProxy());
    EXPECT_TRUE(item("checkProxyButton")->property("isLoading").toBool());
    EXPECT_EQ(router()->location(), detailsPage) << "not before the check ends";

    ASSERT_TRUE(settle([&] { return !settings().isLoadingCheckProxy(); }));
    ASSERT_EQ(settings().checkResultProxyList().size(), 1) << "only the SOCKS5 port is set";
    EXPECT_EQ(settings().checkResultProxyList().first().port, silent.port());
    EXPECT_EQ(router()->location(), detailsPage + QStringLiteral("/result_check_proxy"));
    // The page's extra data as the view handed it on.
    QVariant extra = router()->entries().last().extra;
    if (extra.metaType() == QMetaType::fromType<QJSValue>())
        extra = extra.value<QJSValue>().toVariant();
    EXPECT_EQ(extra.toMap().value(QStringLiteral("withState")), QVariant(false));
}

TEST_F(ProxyDetailViewTest, AutoRenewalRowOpensThePeriodSheetForThisProxy)
{
    openDetails();
    loadDetails();
    harness->click(item("autoRenewalRow"));
    app::OverlayModel &overlays = *navigation().overlays();
    ASSERT_EQ(overlays.count(), 1);
    EXPECT_EQ(topOverlayProperties().value(QStringLiteral("currentPeriod")).toInt(), 30);

    // The sheet itself: a period closes it and sets the proxy's auto-renewal.
    std::unique_ptr<QObject> sheet = createTopOverlay();
    ASSERT_NE(sheet, nullptr);
    api.clearJournal();
    QMetaObject::invokeMethod(sheet.get(), "periodChosen", Q_ARG(int, 90));
    QMetaObject::invokeMethod(sheet.get(), "disconnectTapped");
    ASSERT_TRUE(settle([&] { return requests(QStringLiteral("POST"), QStringLiteral("/prox")).size() == 2; }));
    const QStringList sent = requests(QStringLiteral("POST"), QStringLiteral("/prox"));
    EXPECT_TRUE(sent[0].contains(QStringLiteral("90")) && sent[0].contains(QStringLiteral("12"))) << sent[0].toStdString();
    EXPECT_TRUE(sent[1].contains(QStringLiteral("12")) && !sent[1].contains(QStringLiteral("90"))) << sent[1].toStdString();
    // Each choice closed what was on top: the sheet, then the page.
    EXPECT_EQ(overlays.count(), 0);
    EXPECT_EQ(router()->location(), QStringLiteral("/my_proxy"));
}

// --- the chip editor ---

TEST_F(ProxyDetailViewTest, ChipEditorAddsASuggestionAndSendsTheWholeList)
{
    openDetails();
    loadChips(0);
    EXPECT_TRUE(settle([&] { return settings().searchTags().size() == 4; })) << "the whole list at opening";
    EXPECT_EQ(textOf(item("chipsTitle")), QStringLiteral("Tags"));
    EXPECT_EQ(textOf(item("chipsLimitNote")), QStringLiteral("Maximum 5 tags"));
    EXPECT_FALSE(shown("chipsWarning"));

    typeInto(item("chipSearchField"), QStringLiteral("tr"));
    ASSERT_TRUE(settle([&] { return searches(QStringLiteral("/tags")).contains(QStringLiteral("tr")); }));
    ASSERT_TRUE(shown("chipSuggestions"));
    harness->click(harness->findAll(QStringLiteral("chipSuggestion")).first());
    harness->settle();
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"),
              (QStringList{QStringLiteral("work"), QStringLiteral("home"), QStringLiteral("travel")}));
    EXPECT_FALSE(shown("chipSuggestions"));

    clickButton("chipsApply");
    ASSERT_TRUE(settle([&] { return !requests(QStringLiteral("POST"), QStringLiteral("/proxies/12/tags")).isEmpty(); }));
    EXPECT_EQ(api.journal().last().json(), (Json{{"ids", Json::array({1, 2, 3})}}));
}

TEST_F(ProxyDetailViewTest, ChipEditorRemovesCarriedChipsThroughTheStore)
{
    // A carried tag whose id is beyond a JavaScript number's integers (2^53 + 1).
    constexpr qint64 bigId = 9007199254740993;
    accountTags = Json::array({tag(3, "travel"), tag(bigId, "work"), tag(2, "home")});
    proxy["tags"] = Json::array({tag(bigId, "work"), tag(2, "home")});
    openDetails();
    loadChips(0);
    typeInto(item("chipSearchField"), QStringLiteral("t"));
    ASSERT_TRUE(settle([&] { return shown("chipSuggestions"); }));
    harness->click(harness->findAll(QStringLiteral("chipSuggestion")).first());
    harness->settle();

    // Picked in this sheet: gone at once, no request.
    api.clearJournal();
    harness->click(inside(harness->findAll(QStringLiteral("proxyChip")).at(2), "chipRemove"));
    harness->settle();
    EXPECT_TRUE(requests(QStringLiteral("DELETE"), QString()).isEmpty());
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"), (QStringList{QStringLiteral("work"), QStringLiteral("home")}));

    // Carried by the proxy: asked on the server, removed only on success.
    const QString removal = QStringLiteral("/proxies/12/tags/9007199254740993");
    api.addFault(FakeFault::status(500).on(QStringLiteral("DELETE"), removal).count(1));
    harness->click(inside(harness->findAll(QStringLiteral("proxyChip")).first(), "chipRemove"));
    ASSERT_TRUE(settle([&] { return !store().isSavingTags(); }));
    EXPECT_EQ(requests(QStringLiteral("DELETE"), QString()), QStringList{removal});
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"), (QStringList{QStringLiteral("work"), QStringLiteral("home")}));
    harness->click(inside(harness->findAll(QStringLiteral("proxyChip")).first(), "chipRemove"));
    ASSERT_TRUE(settle([&] { return visibleTexts("proxyChip", "chipText").size() == 1; }));
    EXPECT_EQ(requests(QStringLiteral("DELETE"), QString()), (QStringList{removal, removal}));
    EXPECT_EQ(visibleTexts("proxyChip", "chipText"), QStringList{QStringLiteral("home")});
}

TEST_F(ProxyDetailViewTest, AddressEditorStopsAtThreeAndWarns)
{
    proxy["access_ips"] = accountAddresses;
    openDetails();
    setLanguage("ru");
    loadChips(1);
    EXPECT_TRUE(settle([&] { return settings().searchAccessips().size() == 3; })) << "the whole list at opening";
    EXPECT_EQ(textOf(item("chipsTitle")), QStringLiteral("Разрешенные IP"));
    EXPECT_EQ(textOf(item("chipsWarning")), QStringLiteral("Применение изменений может занимать до 10 минут"));
    EXPECT_FALSE(item("chipSearchField")->isEnabled()) << "no fourth address";
    EXPECT_EQ(textOf(inside(item("chipsApply"), "buttonLabel")), QStringLiteral("Добавить"));
}

// --- notes ---

TEST_F(ProxyDetailViewTest, NotesEditAndSaveThroughTheStore)
{
    openDetails();
    load("NotesScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())}});
    EXPECT_EQ(textOf(item("notesText")), QStringLiteral("Shop account"));
    EXPECT_TRUE(shown("notesClose"));
    EXPECT_FALSE(shown("notesSave"));

    harness->click(item("notesEdit"));
    harness->settle();
    ASSERT_TRUE(store().isEditingNotes());
    EXPECT_FALSE(shown("notesClose"));
    EXPECT_FALSE(shown("notesEdit"));
    EXPECT_EQ(item("notesField")->property("currentText").toString(), QStringLiteral("Shop account"));

    typeInto(item("notesField"), QStringLiteral("!"));
    ASSERT_EQ(store().notesText().size(), 13);
    EXPECT_TRUE(store().notesText().contains(u'!'));
    // The save is kept back by the server until both taps are in.
    api.clearJournal();
    api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/proxy/<id>/comment")).count(1));
    clickButton("notesSave");
    ASSERT_TRUE(settle([&] { return api.heldCount() == 1; }));
    // A second tap while the save runs does nothing.
    clickButton("notesSave");
    harness->settle();
    api.releaseHeld();
    ASSERT_TRUE(settle([&] { return !store().isSavingNotes(); }));
    const QStringList saved = requests(QStringLiteral("POST"), QStringLiteral("/proxy/12/comment"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().contains(store().detailProxy().comment)) << saved.first().toStdString();
    EXPECT_EQ(store().detailProxy().comment.size(), 13);
}

TEST_F(ProxyDetailViewTest, NotesBackLeavesEditModeFirst)
{
    openDetails();
    setLanguage("ru");
    QQuickItem *notes = load("NotesScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())}});
    QSignalSpy closes(notes, SIGNAL(closeRequested()));
    QSignalSpy editing(&store(), &app::ProxyStore::isEditingNotesChanged);
    harness->click(item("notesEdit"));
    harness->settle();
    EXPECT_EQ(textOf(inside(item("notesCancel"), "buttonLabel")), QStringLiteral("Отменить"));
    EXPECT_EQ(textOf(inside(item("notesSave"), "buttonLabel")), QStringLiteral("Сохранить изменения"));

    harness->click(item("appBarLeading"));
    EXPECT_FALSE(store().isEditingNotes());
    EXPECT_EQ(closes.count(), 1);
    // Into edit mode and out of it again, nothing saved.
    EXPECT_EQ(editing.count(), 2);
    EXPECT_TRUE(requests(QStringLiteral("POST"), QStringLiteral("/proxy/12/comment")).isEmpty());
}

// --- the local-proxy form ---

// A local proxy as the form edits it.
domain::LocalProxyModel officeProxy()
{
    domain::LocalProxyModel proxy;
    proxy.localId = 1;
    proxy.name = QStringLiteral("Office");
    proxy.host = QStringLiteral("proxy.example.org");
    proxy.port = 3128;
    proxy.protocol = TypeProxyEnum::http;
    proxy.authenticationMethod = LocalProxyAuthenticationMethod::ipAddress;
    return proxy;
}

TEST_F(ProxyDetailViewTest, FormTitlesAndSubmitFollowAddingOrEditing)
{
    openForm();
    loadForm();
    EXPECT_EQ(item("localProxyFormAppBar")->property("title").toString(), QStringLiteral("Add proxy"));
    EXPECT_EQ(textOf(inside(item("localProxySubmit"), "buttonLabel")), QStringLiteral("Add"));
    clickButton("localProxySubmit");
    // The empty form is checked: nothing is saved.
    EXPECT_EQ(form->nameError(), QStringLiteral("Required field"));
    EXPECT_FALSE(form->isCreating());

    loadForm(QVariant::fromValue(officeProxy()));
    EXPECT_EQ(item("localProxyFormAppBar")->property("title").toString(), QStringLiteral("Edit"));
    EXPECT_EQ(textOf(inside(item("localProxySubmit"), "buttonLabel")), QStringLiteral("Save"));
    EXPECT_EQ(item("localProxyNameInput")->property("currentText").toString(), QStringLiteral("Office"));
    EXPECT_EQ(item("localProxyPortInput")->property("currentText").toString(), QStringLiteral("3128"));
    // The button shows the save while it runs.
    QSignalSpy loading(item("localProxySubmit"), SIGNAL(isLoadingChanged()));
    QSignalSpy creating(form, &app::LocalProxyFormStore::isCreatingChanged);
    clickButton("localProxySubmit");
    ASSERT_TRUE(settle([&] { return creating.count() == 2; }));
    EXPECT_EQ(loading.count(), 2);
}

TEST_F(ProxyDetailViewTest, FormShowsTheStoresMessagesAndReportsEdits)
{
    openForm();
    loadForm();
    form->setHostControllerText(QStringLiteral("bad host"));
    form->setPortControllerText(QStringLiteral("99999"));
    form->submitLocalProxyForm();
    harness->settle();
    ASSERT_FALSE(form->hostError().isEmpty());
    ASSERT_FALSE(form->portError().isEmpty());
    EXPECT_EQ(textOf(inside(item("localProxyHostInput"), "fieldError")), form->hostError());
    EXPECT_EQ(textOf(inside(item("localProxyPortInput"), "fieldError")), form->portError());
    EXPECT_TRUE(inside(item("localProxyHostInput"), "fieldError")->isVisible());

    typeInto(item("localProxyHostInput"), QStringLiteral("h"));
    EXPECT_EQ(form->hostControllerText(), QStringLiteral("bad hosth"));
    EXPECT_FALSE(inside(item("localProxyHostInput"), "fieldError")->isVisible());

    // Letters are dropped from the port.
    form->setPortControllerText(QString());
    harness->settle();
    typeInto(item("localProxyPortInput"), QStringLiteral("8a0"));
    EXPECT_EQ(form->portControllerText(), QStringLiteral("80"));
}

TEST_F(ProxyDetailViewTest, FormCouplesProtocolAndMethod)
{
    openForm();
    loadForm();
    form->setAuthenticationMethod(LocalProxyAuthenticationMethod::basicHttp);
    harness->settle();
    EXPECT_EQ(textOf(item("authenticationMethodText")), QStringLiteral("Basic HTTP authentication"));
    EXPECT_EQ(item("localProxyProtocolSelector")->property("selectedIndex").toInt(), 0);

    harness->click(item("groupButton1"));
    harness->settle();
    EXPECT_EQ(form->protocol(), TypeProxyEnum::socks);
    EXPECT_EQ(item("localProxyProtocolSelector")->property("selectedIndex").toInt(), 1);
    EXPECT_EQ(textOf(item("authenticationMethodText")), QStringLiteral("By username and password"));

    // The method sheet: basic HTTP switches the selector back to HTTP.
    QQuickItem *sheet = harness->loadInline("import QtQuick\nimport Tervane.Proxy\nLocalProxyAuthenticationSheet { width: 400 }\n",
                                           {{QStringLiteral("store"), QVariant::fromValue<QObject *>(form)}});
    ASSERT_NE(sheet, nullptr) << harness->warnings().join(u'\n').toStdString();
    harness->settle();
    QSignalSpy closed(sheet, SIGNAL(closed()));
    harness->click(item("containerButton2"));
    harness->settle();
    EXPECT_EQ(form->protocol(), TypeProxyEnum::http);
    EXPECT_EQ(form->authenticationMethod(), LocalProxyAuthenticationMethod::basicHttp);
    EXPECT_EQ(closed.count(), 1);
    // Cancel only closes.
    clickButton("actionMenuCancel");
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(form->authenticationMethod(), LocalProxyAuthenticationMethod::basicHttp);
}

TEST_F(ProxyDetailViewTest, FormHidesCredentialsForTheAddressMethod)
{
    openForm();
    setLanguage("ru");
    loadForm();
    form->setUsernameControllerText(QStringLiteral("bob"));
    harness->settle();
    EXPECT_EQ(item("localProxyFormAppBar")->property("title").toString(), QStringLiteral("Добавить прокси"));
    EXPECT_EQ(textOf(inside(item("localProxySubmit"), "buttonLabel")), QStringLiteral("Добавить"));
    EXPECT_TRUE(shown("localProxyUsername"));
    EXPECT_TRUE(shown("localProxyPassword"));

    form->setAuthenticationMethod(LocalProxyAuthenticationMethod::ipAddress);
    harness->settle();
    EXPECT_EQ(textOf(item("authenticationMethodText")), QStringLiteral("По IP-адресу"));
    EXPECT_FALSE(shown("localProxyUsername"));
    EXPECT_FALSE(shown("localProxyPassword"));

    form->setAuthenticationMethod(LocalProxyAuthenticationMethod::credentials);
    harness->settle();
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
    openForm();
    const QString password = QStringLiteral("s3cret-Pa55");
    domain::LocalProxyModel edited = officeProxy();
    edited.authenticationMethod = LocalProxyAuthenticationMethod::credentials;
    loadForm(QVariant::fromValue(edited));
    form->setPasswordControllerText(password);
    harness->settle();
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
    harness->click(inside(item("localProxyPasswordInput"), "fieldEye"));
    harness->settle();
    AccessibilityEventRecorder::watched = secret;
    AccessibilityEventRecorder::texts.clear();
    changes[0].send(secret, password);
    EXPECT_TRUE(AccessibilityEventRecorder::texts.contains(password));
}

// The edit form of an own proxy shows its stored password in a one-line field: no item of the
// window, shown or hidden, gives it to assistive tools.
TEST_F(ProxyDetailViewTest, TheStoredPasswordOfAnOwnProxyIsInNoItemAssistiveToolsRead)
{
    openForm();
    const QString password = QStringLiteral("Stored-Pa55-own");
    domain::LocalProxyModel own = officeProxy();
    own.localId = 0;
    own.authenticationMethod = LocalProxyAuthenticationMethod::credentials;
    own.username = QStringLiteral("office-user");
    own.createdAt = clock->now().toLocalTime().toString(Qt::ISODateWithMs);
    own.updatedAt = own.createdAt;
    const domain::LocalProxyModel stored = finish(locator().get<app::ProxyService>()->createLocalProxy(own, password));
    loadForm(QVariant::fromValue(stored));
    ASSERT_TRUE(settle([&] { return form->passwordControllerText() == password; })) << "the stored password is shown";
    ASSERT_EQ(item("localProxyPasswordInput")->property("currentText").toString(), password);

    const tervane::testing::AccessibleTexts texts(&harness->window());
    EXPECT_FALSE(texts.holding(QStringLiteral("office-user")).isEmpty()) << "the walk reads the fields";
    EXPECT_EQ(texts.holding(password), QStringList()) << "hidden nodes included";
}

TEST_F(ProxyDetailViewTest, TheFormIsWalkedAndSubmittedWithTheKeyboardAlone)
{
    openForm();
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

    QQuickWindow &window = harness->window();
    const auto tab = [&] {
        harness->keyClick(Qt::Key_Tab);
        harness->settle();
    };
    tab();
    ASSERT_EQ(window.activeFocusItem(), walk[0]);
    tab();
    ASSERT_EQ(window.activeFocusItem(), walk[1]);
    tab();
    ASSERT_EQ(window.activeFocusItem(), walk[2]);
    harness->keyClick(Qt::Key_Space);
    harness->settle();
    EXPECT_EQ(form->protocol(), TypeProxyEnum::socks);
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
                harness->typeText(entry.second);
                harness->settle();
            }
        }
    }
    EXPECT_EQ(form->nameControllerText(), QStringLiteral("Office"));
    EXPECT_EQ(form->hostControllerText(), QStringLiteral("proxy.example.org"));
    EXPECT_EQ(form->portControllerText(), QStringLiteral("3128"));
    EXPECT_EQ(form->usernameControllerText(), QStringLiteral("bob"));
    EXPECT_EQ(form->passwordControllerText(), QStringLiteral("s3cret"));
    EXPECT_TRUE(inside(item("localProxySubmit"), "focusRing")->isVisible());
    harness->keyClick(Qt::Key_Return);
    // The proxy is saved among the account's own proxies.
    const auto proxies = locator().get<app::ProxyService>();
    EXPECT_TRUE(settle([&] {
        const auto &saved = proxies->localProxyList();
        return std::any_of(saved.begin(), saved.end(), [](const auto &entry) {
            return entry.name == u"Office" && entry.host == u"proxy.example.org" && entry.port == 3128;
        });
    }));
}

} // namespace

