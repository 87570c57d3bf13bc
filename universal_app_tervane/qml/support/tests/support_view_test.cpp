// The support screens over the program's own stores (its container and shells over the fake web
// API): the ticket list with its search, paging and selection; the workspace's form, department
// sheet and conversation; the FAQ and feedback screens; the phone chat tab; and the ticket-sent
// dialog at the window's right edge. Any QML warning fails a test.
#include "app/design/design_system.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/navigation/navigation_service.h"
#include "testing/program/program_view_test.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "jivosdk_plugin/tests/scripted_method_channel.h"
#include "shared/async/spawn.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/qml_harness/view_queries.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Static QML plugins have to be imported by name, otherwise the imports of Tervane.Shell and
// Tervane.Support in the snippets below would not resolve.
Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SupportPlugin)

using namespace tervane;
using domain::TicketState;
using shared::Json;
using shared::SupportDepartmentType;
using tervane::testing::FakeFault;
using tervane::testing::FakeSettingsArea;
using tervane::testing::FakeTicketsArea;
using tervane::testing::FakeWebApi;
using tervane::testing::processPostedEvents;

namespace {

// A ticket as the web API sends it.
Json ticket(qint64 id, const QString &name, TicketState state = TicketState::open)
{
    // The state travels as two booleans: waiting sets new_messages, closed sets closed, and open
    // leaves both false. Department, dates and first message are the same for each ticket, so
    // tests tell tickets apart by id, title and state.
    return {{"id", id},
            {"title", name.toStdString()},
            {"first_message", "Hello"},
            {"department", 1},
            {"create_date", "2026-12-01T09:00:00.000Z"},
            {"update_date", "2026-12-01T10:00:00.000Z"},
            {"new_messages", state == TicketState::waiting},
            {"closed", state == TicketState::closed}};
}

Json message(qint64 id, const QString &text, bool fromSupport)
{
    // The manager field decides the side of the conversation: an object marks support's message,
    // null the user's. The last digit of the id becomes the minute, so id 1 gives minute 01 and id
    // 12 gives 02; from id 10 on the times repeat and do not follow the ids.
    return {{"id", id},
            {"text", text.toStdString()},
            {"manager", fromSupport ? Json{{"id", 7}, {"name", "Anna"}} : Json(nullptr)},
            {"create_date", QStringLiteral("2026-12-01 10:0%1").arg(id % 10).toStdString()},
            {"viewed", true}};
}

// The FAQ as the web API sends it: one category of these entries.
Json faqOf(const Json &entries)
{
    return {{"categories", Json::array({{{"title", "General"}, {"entries", entries}}})}};
}

// The default answer holds a link, which is enough for tests that only look at questions. A test
// that cares about the markup passes its own answer.
Json faq(qint64 id, const char *question,
         const QString &answer = QStringLiteral("<p>See <a href=\"https://example.test/help\">help</a></p>"))
{
    return {{"id", id}, {"title", question}, {"content", answer.toStdString()}};
}

// Runs the support screens one at a time against the program's own stores. A test usually signs in
// with its server data and faults, loads a screen through one of the loaders, waits for the store
// and then clicks or types. Data and faults given to openSignedIn are in place before the first
// page of tickets is asked for; anything set later reaches the store only with the next request.
class SupportViewTest : public tervane::testing::ProgramViewTest {
protected:
    // The dialog test measures its right margin and its vertical centre from these 900 by 900
    // pixels.
    SupportViewTest()
        : ProgramViewTest(QSize(900, 900))
    {
    }

    // Owned by the fixture because the tests that open sheets load no overlay layer. Popping the
    // overlay therefore leaves the sheet in the scene until this pointer is reset.
    std::unique_ptr<QQuickItem> sheet;

    void TearDown() override
    {
        // From the inside out: the sheet sits in the harness window, and the views are bound to
        // stores that belong to the world. Closing the world first would leave live bindings on
        // destroyed stores.
        sheet.reset();
        closeViews();
        closeWorld();
    }


    // Built on first use, which loads the first page of tickets.
    [[nodiscard]] app::TicketsStore *tickets() { return shellScope().lookup<app::TicketsStore>(); }
    [[nodiscard]] app::DirectoryStore *directory() { return stores().directoryStore(); }
    [[nodiscard]] app::SettingsStore *settings() { return stores().settingsStore(); }
    // A reference to the fake server's live data. A change here does not reach the store until
    // something fetches again.
    [[nodiscard]] FakeTicketsArea &serverTickets() { return api.state().area<FakeTicketsArea>(); }
    [[nodiscard]] int overlayCount() { return navigation().overlays()->count(); }
    // The condition calls tickets(), so this also builds the store, and with it starts the first
    // load, if nothing has done so yet. A wait that fails ends only this helper, not the test that
    // called it.
    void waitForTickets()
    {
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return !tickets()->isInitTickets(); }));
    }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    // The stores go in as plain QObject pointers, so one helper serves all the property maps below
    // whatever the store's class.
    static QVariant object(QObject *value) { return QVariant::fromValue(value); }

    // Creates a type of the support module by name, with its properties set from the start. A root
    // that fails to load is reported together with the engine's warnings and returned as null;
    // ASSERT cannot be used here because the function returns a value.
    QQuickItem *load(const char *type, const QVariantMap &properties)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Support\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    // The loaders set width and height themselves, because an item loaded on its own has no layout
    // around it to give it a size.
    QQuickItem *loadPanel()
    {
        return load("DesktopTicketsPanel", {{QStringLiteral("store"), object(tickets())},
                                            {QStringLiteral("width"), 376},
                                            {QStringLiteral("height"), 600}});
    }
    QQuickItem *loadWorkspace()
    {
        return load("DesktopTicketWorkspaceScreen", {{QStringLiteral("store"), object(tickets())},
                                                     {QStringLiteral("sheetHost"), object(rootView())},
                                                     {QStringLiteral("navigation"), object(&navigation())},
                                                     {QStringLiteral("width"), 700},
                                                     {QStringLiteral("height"), 800}});
    }
    // The location is a property of the screen and is not taken from the router here. Tests that
    // follow a back button therefore set the router to the matching route as well.
    QQuickItem *loadFaq(const char *location = "/faq")
    {
        return load("FAQScreen", {{QStringLiteral("directoryStore"), object(directory())},
                                  {QStringLiteral("settingsStore"), object(settings())},
                                  {QStringLiteral("navigation"), object(&navigation())},
                                  {QStringLiteral("location"), QString::fromLatin1(location)},
                                  {QStringLiteral("width"), 600},
                                  {QStringLiteral("height"), 800}});
    }
    QQuickItem *loadFeedback(const char *location = "/feedback")
    {
        return load("FeedbackScreen", {{QStringLiteral("directoryStore"), object(directory())},
                                       {QStringLiteral("sheetHost"), object(rootView())},
                                       {QStringLiteral("navigation"), object(&navigation())},
                                       {QStringLiteral("location"), QString::fromLatin1(location)},
                                       {QStringLiteral("width"), 600},
                                       {QStringLiteral("height"), 800}});
    }

    // Builds the sheet the screen opened on the navigation(), as the overlay layer would, over the
    // screen.
    QQuickItem *openRequestedSheet()
    {
        // Builds the content of the topmost overlay request. Null means the click before it asked
        // for no sheet, and callers assert on that.
        sheet = createTopOverlay<QQuickItem>();
        if (!sheet)
            return nullptr;
        // The visual parent puts the sheet on screen while the unique pointer keeps owning it. The
        // z of 10 lifts it over the loaded screen, so that clicks land on the menu and not on what
        // lies beneath it.
        sheet->setParentItem(harness.window().contentItem());
        sheet->setWidth(400);
        sheet->setZ(10);
        harness.settle();
        return sheet.get();
    }

    // Visible items of that name, top to bottom on screen.
    QList<QQuickItem *> visible(const char *objectName)
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                shown << found;
        }
        // The order in which items are found need not be their order on screen. Sorting by the y
        // position in the scene lets tests use indexes, with cells[0] the topmost row; the stable
        // sort keeps items at the same height in the order found.
        std::stable_sort(shown.begin(), shown.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return shown;
    }
    // Searched through the visual tree: a repeater's entries are the view's children only there.
    static QQuickItem *inside(QQuickItem *parent, const char *objectName)
    {
        // Null in gives null out, so a failed lookup can be passed on to the next one without a
        // check in between.
        if (!parent)
            return nullptr;
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == QLatin1String(objectName))
                return child;
            if (QQuickItem *found = inside(child, objectName))
                return found;
        }
        // The search through the object tree is the fallback, for items that the parent owns but
        // that are not among its visual descendants.
        return parent->findChild<QQuickItem *>(QString::fromLatin1(objectName));
    }
    // A QML array property as a list, whether it arrives as a list or as a script value.
    static QVariantList listOf(const QVariant &value)
    {
        if (value.metaType() == QMetaType::fromType<QJSValue>())
            return value.value<QJSValue>().toVariant().toList();
        return value.toList();
    }
    // A missing item reads as an empty text, so the comparison in the test fails instead of the
    // program crashing.
    static QString text(QQuickItem *textItem) { return textItem ? textItem->property("text").toString() : QString(); }
    void typeInto(const char *objectName, const QString &value)
    {
        // Focus has to come first, because typed keys go to whichever item holds it. requestFocus
        // is called by name since the field's type comes from QML.
        QQuickItem *field = item(objectName);
        ASSERT_NE(field, nullptr);
        QMetaObject::invokeMethod(field, "requestFocus");
        harness.typeText(value);
    }
};

// --- the ticket list ---

TEST_F(SupportViewTest, EmptyListShowsTheNoTicketsCardInBothLanguages)
{
    // The first load succeeds and brings nothing, which is what the card stands for. A load that
    // fails shows something else, tested next.
    openSignedIn([](FakeWebApi &server) { server.state().area<FakeTicketsArea>().tickets = Json::array(); });
    loadPanel();
    waitForTickets();
    QQuickItem *card = item("emptyTickets");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(text(item("emptyTicketsTitle")), QStringLiteral("No tickets"));
    EXPECT_EQ(text(item("emptyTicketsText")), QStringLiteral("You have not contacted support for help yet."));
    EXPECT_EQ(item("ticketSearchField")->property("searchHint").toString(), QStringLiteral("Search tickets"));
    // The language changes while the panel is on screen, so the texts have to follow through their
    // bindings; nothing is loaded again.
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text(item("emptyTicketsTitle")), QStringLiteral("Нет ни одного тикета"));
    EXPECT_EQ(item("ticketSearchField")->property("searchHint").toString(), QStringLiteral("Найти тикет"));

    // A search that matches nothing empties the list: the same card.
    serverTickets().tickets = Json::array({ticket(1, QStringLiteral("VPN"))});
    // Changing the fake server's data does not touch the store, so the new ticket arrives only
    // through this fetch.
    finish(locator().get<app::TicketsService>()->fetchTickets(true));
    harness.settle();
    EXPECT_FALSE(item("emptyTickets")->isVisible());
    typeInto("ticketSearchField", QStringLiteral("zzz"));
    harness.settle();
    EXPECT_TRUE(item("emptyTickets")->isVisible());
}

// A failed first page is no empty history: the error and its retry show instead of the card, the
// strip is busy while the retry runs, and the tickets show once it brings them.
TEST_F(SupportViewTest, AFailedFirstPageOfTicketsShowsAnErrorWithARetry)
{
    // The faults are used up in order: the first GET fails with 500, the second is held until it
    // is released. Holding the retry keeps it running for as long as the busy state is being
    // checked.
    openSignedIn([](FakeWebApi &server) {
        server.addFault(FakeFault::status(500).on(QStringLiteral("GET"), QStringLiteral("/tickets")).count(1));
        server.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/tickets")).count(1));
    });
    // Passing tickets() to the panel builds the store, which sends the first request, the one that
    // fails.
    loadPanel();
    waitUntil([&] { return tickets()->isTicketsLoadFailed(); });
    EXPECT_FALSE(item("emptyTickets")->isVisible());
    QQuickItem *error = item("ticketsLoadError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(inside(error, "informationTitle")), QStringLiteral("Could not load the tickets"));
    harness.click(inside(error, "informationAction"));
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/tickets")), 2);

    EXPECT_EQ(text(inside(error, "informationActionText")), QStringLiteral("Loading…"));
    harness.click(inside(error, "informationAction"));
    // Runs whatever the second tap may have queued. Without it the count could stay at 2 merely
    // because another request had not gone out yet.
    processPostedEvents();
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/tickets")), 2) << "no second retry while one runs";
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text(inside(error, "informationTitle")), QStringLiteral("Не удалось загрузить тикеты"));

    serverTickets().tickets = Json::array({ticket(1, QStringLiteral("VPN"))});
    api.releaseHeld();
    waitUntil([&] { return !tickets()->isInitTickets(); });
    // The error item is gone from the scene and not just hidden, so the test looks for null
    // instead of checking its visibility.
    EXPECT_EQ(harness.find(QStringLiteral("ticketsLoadError")), nullptr);
    EXPECT_FALSE(item("emptyTickets")->isVisible());
}

TEST_F(SupportViewTest, RowsShowStateDotsAndTheSelectedTicketsCross)
{
    openSignedIn([](FakeWebApi &server) {
        auto &area = server.state().area<FakeTicketsArea>();
        area.tickets = Json::array({ticket(1, QStringLiteral("Open one")),
                                    ticket(2, QStringLiteral("Waiting one"), TicketState::waiting),
                                    ticket(3, QStringLiteral("<b>Closed</b> one"), TicketState::closed)});
        // Without sample messages the ticket opened below has an empty conversation, and only the
        // list matters.
        area.messages.clear();
    });
    loadPanel();
    waitForTickets();
    // The waiting ticket is open: the server is told nothing is new, which it keeps to itself.
    api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/tickets/<id>/mark-viewed")));
    // Index 1 is the waiting ticket. Once it is selected, its row shows the closing cross in place
    // of the state dot and its card fades to an opacity of 0.4.
    finish(tickets()->openTicketAsync(tickets()->tickets().at(1)));
    harness.settle();

    const QList<QQuickItem *> cells = visible("ticketCell");
    ASSERT_EQ(cells.size(), 3);
    // Subjects from outside are shown as they are, never as markup.
    QQuickItem *closedSubject = inside(cells[2], "ticketSubject");
    EXPECT_EQ(text(closedSubject), QStringLiteral("<b>Closed</b> one"));
    EXPECT_EQ(closedSubject->property("textFormat").toInt(), int(Qt::PlainText));

    EXPECT_TRUE(inside(cells[0], "ticketStateDot")->isVisible());
    // Green for the open ticket and grey for the closed one. Amber cannot be seen here because the
    // waiting ticket is the selected one.
    EXPECT_EQ(inside(cells[0], "ticketStateDot")->property("color").value<QColor>().rgba(), 0xFF61C67Bu);
    EXPECT_EQ(inside(cells[2], "ticketStateDot")->property("color").value<QColor>().rgba(), 0xFF4F4F4Fu);
    EXPECT_FALSE(inside(cells[1], "ticketStateDot")->isVisible());
    EXPECT_TRUE(inside(cells[1], "ticketCloseIcon")->isVisible());
    EXPECT_DOUBLE_EQ(inside(cells[1], "ticketCellCard")->opacity(), 0.4);

    // A row opens its ticket; the open one's row closes it again.
    harness.click(cells[0]);
    // Opening is asynchronous, so the test waits for ticket 1 to be selected before it clicks
    // again. Only then does the second click fall on the open ticket's row and lead back to the
    // new-ticket form.
    waitUntil([&] { return tickets()->selectedTicket().id == 1; });
    harness.click(cells[0]);
    waitUntil([&] { return tickets()->mode() == app::TicketUiMode::create; });
    // The fault goes first and the held requests after it, so that no request is held anew once
    // the rest have been let go.
    api.clearFaults();
    api.releaseHeld();
}

TEST_F(SupportViewTest, SearchFollowsTheFieldAndTheClearIconClearsIt)
{
    openSignedIn([](FakeWebApi &server) {
        server.state().area<FakeTicketsArea>().tickets =
            Json::array({ticket(1, QStringLiteral("Refund")), ticket(2, QStringLiteral("VPN"))});
    });
    loadPanel();
    waitForTickets();
    // Lower-case "ref" has to find "Refund", so this also covers a search that ignores case. One
    // of the two rows stays.
    typeInto("ticketSearchField", QStringLiteral("ref"));
    harness.settle();
    EXPECT_EQ(tickets()->searchControllerText(), QStringLiteral("ref"));
    EXPECT_EQ(visible("ticketCell").size(), 1);
    // Clicking the icon in the field has to empty the store's search text along with the field,
    // which brings both rows back.
    QQuickItem *clear = harness.find(QStringLiteral("fieldSuffix"));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    harness.click(clear);
    harness.settle();
    EXPECT_TRUE(tickets()->searchControllerText().isEmpty());
    EXPECT_EQ(visible("ticketCell").size(), 2);
}

TEST_F(SupportViewTest, ScrollingNearTheEndAsksForTheNextPageAndShowsItsSpinner)
{
    // Sixty tickets leave a further page to ask for once the first one has arrived.
    openSignedIn([](FakeWebApi &server) {
        Json many = Json::array();
        for (int id = 1; id <= 60; ++id)
            many.push_back(ticket(id, QStringLiteral("Ticket %1").arg(id)));
        server.state().area<FakeTicketsArea>().tickets = many;
    });
    loadPanel();
    waitForTickets();
    // Counted just before the scroll, so the check below is for exactly one more request and does
    // not depend on how many the start took.
    const qsizetype pages = requestsTo("GET", QStringLiteral("/tickets"));
    // Holding the next page keeps its spinner on screen long enough to be looked at.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/tickets")).count(1));
    // The lowest scroll position is the content height less the height of the view, shifted by
    // originY: a list view may move its origin away from zero as it lays out its rows.
    QQuickItem *list = item("ticketList");
    EXPECT_FALSE(item("moreTicketsSpinner")->isVisible());
    // Within the last stretch of the list, as a scroll to the end leaves it.
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height()
                                      + list->property("originY").toReal());
    harness.settle();
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/tickets")), pages + 1);
    EXPECT_TRUE(item("moreTicketsSpinner")->isVisible());
    // The held page is let through and awaited, so that no load is still running when the world is
    // torn down.
    api.releaseHeld();
    waitUntil([&] { return !tickets()->isLoadingMoreTickets(); });
}

// --- the new-ticket form ---

TEST_F(SupportViewTest, FormBindsItsFieldsAndSendsInTheViewsLanguage)
{
    // Only the first POST is held. The second ticket, sent in Russian further down, goes straight
    // through.
    openSignedIn([](FakeWebApi &server) {
        server.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/ticket")).count(1));
    });
    loadWorkspace();
    waitForTickets();
    // While the store is in its create mode the conversation view does not exist at all, hence
    // null and not merely an invisible item.
    ASSERT_NE(harness.find(QStringLiteral("createTicketView")), nullptr);
    EXPECT_EQ(harness.find(QStringLiteral("ticketChatView")), nullptr);
    EXPECT_EQ(item("createTicketAppBar")->property("title").toString(), QStringLiteral("New ticket"));
    EXPECT_EQ(text(item("departmentTitle")), QStringLiteral("Support"));

    typeInto("ticketSubjectField", QStringLiteral("No traffic"));
    EXPECT_EQ(tickets()->titleControllerText(), QStringLiteral("No traffic"));
    // Each field writes to a store value of its own, and both have to be filled before the send
    // button is clicked.
    typeInto("ticketMessageField", QStringLiteral("Since today"));
    EXPECT_EQ(tickets()->messageControllerText(), QStringLiteral("Since today"));
    // Eight lines tall however much it holds.
    QQuickItem *messageField = item("ticketMessageField");
    EXPECT_EQ(messageField->property("minLines").toInt(), 8);
    EXPECT_EQ(messageField->property("maxLines").toInt(), 8);

    harness.click(item("createTicketSendButton"));
    waitUntil([&] { return api.heldCount() == 1; });
    const auto sent = api.requestsTo(QStringLiteral("/ticket"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().json().value("title", std::string()), "No traffic");

    // While the ticket is on its way the button spins and takes no second tap.
    EXPECT_TRUE(item("createTicketSendButton")->property("showsSpinner").toBool());
    harness.click(item("createTicketSendButton"));
    processPostedEvents();
    EXPECT_EQ(api.requestsTo(QStringLiteral("/ticket")).size(), 1);

    // The confirmation comes in the language of the tap, and the next ticket goes in the view's new one.
    api.releaseHeld();
    waitUntil([&] { return !tickets()->isLoadingCreateTicket() && overlayCount() == 1; });
    // No overlay layer runs in this test, so the confirmation is never drawn. Its title is read
    // from the properties kept with the topmost entry of the overlay model; with a count of 1 that
    // is row 0.
    const auto dialogTitle = [&] {
        return navigation().overlays()
            ->data(navigation().overlays()->index(overlayCount() - 1), app::OverlayModel::PropertiesRole)
            .toMap()
            .value(QStringLiteral("title"))
            .toString();
    };
    EXPECT_EQ(dialogTitle(), QStringLiteral("Thank you for contacting us!"));
    // Closing the first confirmation brings the count back to 0, so a count of 1 further down can
    // only mean the second one.
    navigation().overlays()->closeTop();
    harness.settle();

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(item("createTicketAppBar")->property("title").toString(), QStringLiteral("Новый тикет"));
    EXPECT_EQ(text(item("departmentTitle")), QStringLiteral("Поддержка"));
    typeInto("ticketSubjectField", QStringLiteral("Second"));
    typeInto("ticketMessageField", QStringLiteral("Again"));
    harness.click(item("createTicketSendButton"));
    // The request count runs from the start of the test, so 2 stands for the first ticket plus
    // this one.
    waitUntil([&] { return api.requestsTo(QStringLiteral("/ticket")).size() == 2 && overlayCount() == 1; });
    EXPECT_EQ(dialogTitle(), QStringLiteral("Спасибо за обращение!"));
}

TEST_F(SupportViewTest, DepartmentSheetOffersEveryDepartmentAndClosesOnAChoice)
{
    openSignedIn();
    // Support is what the form starts with, so choosing refund shows that the highlight follows
    // the store and is not simply on the first row.
    tickets()->changeDepartment(SupportDepartmentType::refund);
    loadWorkspace();
    waitForTickets();
    harness.click(item("departmentBox"));
    QQuickItem *menu = openRequestedSheet();
    ASSERT_NE(menu, nullptr);

    const QStringList expected{QStringLiteral("Support"), QStringLiteral("Refund"), QStringLiteral("Recommendations"),
                               QStringLiteral("Project administration"), QStringLiteral("Individual servers")};
    const QVariantList entries = listOf(menu->property("firstGroup"));
    ASSERT_EQ(entries.size(), expected.size());
    for (int i = 0; i < entries.size(); ++i) {
        const QVariantMap entry = entries[i].toMap();
        EXPECT_EQ(entry.value(QStringLiteral("text")).toString(), expected[i]);
        // The selected department is the amber one.
        const auto *style = entry.value(QStringLiteral("textStyle")).value<QObject *>();
        ASSERT_NE(style, nullptr);
        // Comparing the two conditions checks both directions: row 1 has to be amber, and each
        // other row must not be.
        EXPECT_EQ(style->property("color").value<QColor>().rgba() == 0xFFF6BA40u, i == 1) << i;
    }

    // Cancel only closes.
    harness.click(inside(menu, "actionMenuCancel"));
    // The count shows that the request was popped, and the department below it that cancelling
    // left the choice alone.
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(tickets()->selectedDepartment(), SupportDepartmentType::refund);

    // A department closes the sheet and becomes the form's. The popped sheet stays in the test's
    // scene, so it goes first.
    sheet.reset();
    harness.settle();
    harness.click(item("departmentBox"));
    menu = openRequestedSheet();
    ASSERT_NE(menu, nullptr);
    // The buttons are numbered from 0, so number 3 is the fourth row, Project administration,
    // whose enumeration value is also 3.
    harness.click(inside(menu, "containerButton3"));
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(tickets()->selectedDepartment(), static_cast<SupportDepartmentType>(3));
    harness.settle();
    EXPECT_EQ(text(item("departmentTitle")), QStringLiteral("Project administration"));
}

// --- the conversation ---

TEST_F(SupportViewTest, ConversationPlacesSupportLeftAndTheUserRight)
{
    openSignedIn([](FakeWebApi &server) {
        auto &area = server.state().area<FakeTicketsArea>();
        area.tickets = Json::array({ticket(5, QStringLiteral("VPN"))});
        // Messages are stored under the id of their ticket. The second one is a run of 400 letters
        // without a space, so it can fit only if a word is broken, and its tag shows whether
        // markup is interpreted.
        area.messages[5] = Json::array({message(1, QStringLiteral("Hello, it does not work"), false),
                                        message(2, QString(400, u'w') + QStringLiteral(" <i>end</i>"), true)});
    });
    loadWorkspace();
    waitForTickets();
    finish(tickets()->openTicketAsync(tickets()->tickets().first()));
    harness.settle();
    ASSERT_NE(harness.find(QStringLiteral("ticketChatView")), nullptr);

    const QList<QQuickItem *> bubbles = visible("messageBubble");
    ASSERT_EQ(bubbles.size(), 2);
    // Drawn bottom-up: the user's older message above support's newer answer.
    QQuickItem *userBubble = bubbles[0];
    QQuickItem *supportBubble = bubbles[1];
    ASSERT_TRUE(supportBubble->property("fromSupport").toBool());
    ASSERT_FALSE(userBubble->property("fromSupport").toBool());

    QQuickItem *supportBox = inside(supportBubble, "messageBubbleBox");
    QQuickItem *userBox = inside(userBubble, "messageBubbleBox");
    // Both edges are measured within the bubble item, which spans the row, while the box inside it
    // is only as wide as its message. Support's box has to start at 0 and the user's has to end at
    // the full width.
    const QPointF supportLeft = supportBox->mapToItem(supportBubble, {0, 0});
    const QPointF userRight = userBox->mapToItem(userBubble, {userBox->width(), 0});
    EXPECT_DOUBLE_EQ(supportLeft.x(), 0);
    EXPECT_DOUBLE_EQ(userRight.x(), userBubble->width());
    // A long message wraps within 320 and stays plain text.
    EXPECT_LE(supportBox->width(), 320);
    QQuickItem *longText = inside(supportBubble, "messageText");
    EXPECT_GT(longText->property("lineCount").toInt(), 1);
    EXPECT_EQ(longText->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(text(inside(userBubble, "messageCreated")), QStringLiteral("2026-12-01 10:01"));
}

TEST_F(SupportViewTest, ReplyFieldSendsAndSpinsAndAClosedTicketHasNone)
{
    openSignedIn([](FakeWebApi &server) {
        auto &area = server.state().area<FakeTicketsArea>();
        area.tickets = Json::array({ticket(5, QStringLiteral("VPN")), ticket(6, QStringLiteral("Old"), TicketState::closed)});
        area.messages[5] = Json::array({message(1, QStringLiteral("Hello"), false)});
        area.messages[6] = Json::array({message(2, QStringLiteral("Done"), true)});
        // The fault names the route by its pattern and so applies to any ticket, whereas the
        // counts below use the actual path with ticket 5 in it.
        server.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/tickets/<id>/message")).count(1));
    });
    loadWorkspace();
    waitForTickets();
    finish(tickets()->openTicketAsync(tickets()->tickets().first()));
    harness.settle();
    EXPECT_EQ(item("replyField")->property("hintText").toString(), QStringLiteral("Message..."));
    typeInto("replyField", QStringLiteral("Thanks"));
    EXPECT_EQ(tickets()->replyControllerText(), QStringLiteral("Thanks"));
    // Enter sends nothing; the arrow does.
    harness.keyClick(Qt::Key_Return);
    processPostedEvents();
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/tickets/5/message")), 0);
    harness.click(item("sendReplyButton"));
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/tickets/5/message")), 1);
    // The spinner takes the place of the arrow while the reply is on its way, so there is nothing
    // to tap a second time.
    EXPECT_FALSE(item("sendReplyButton")->isVisible());
    EXPECT_TRUE(item("replySpinner")->isVisible());
    api.releaseHeld();
    waitUntil([&] { return !tickets()->isSendingReply(); });

    // Index 1 is the closed ticket. Its reply panel still exists in the scene but is hidden, so
    // visibility is what gets checked.
    finish(tickets()->openTicketAsync(tickets()->tickets().at(1)));
    harness.settle();
    EXPECT_FALSE(item("replyPanel")->isVisible());
}

// A conversation that failed to load is no empty conversation: the error with a retry stands in
// its place (both languages), and the retry shows the messages.
TEST_F(SupportViewTest, AFailedConversationShowsAnErrorWithARetry)
{
    openSignedIn([](FakeWebApi &server) {
        auto &area = server.state().area<FakeTicketsArea>();
        area.tickets = Json::array({ticket(5, QStringLiteral("VPN"))});
        area.messages[5] = Json::array({message(1, QStringLiteral("Hello"), false)});
        // This fault has no count, so it fails each request for messages until the faults are
        // cleared further down.
        server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/tickets/<id>/messages")));
    });
    loadWorkspace();
    waitForTickets();
    finish(tickets()->openTicketAsync(tickets()->tickets().first()));
    harness.settle();
    // The view tells a failed load from an empty conversation by this flag, so it is checked
    // before anything on screen.
    ASSERT_TRUE(tickets()->isMessagesLoadFailed());
    EXPECT_FALSE(item("messageList")->isVisible());
    QQuickItem *error = item("messagesLoadError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(inside(error, "informationTitle")), QStringLiteral("Could not load the conversation"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text(inside(error, "informationTitle")), QStringLiteral("Не удалось загрузить переписку"));

    // Cleared before the tap, since a retry with the fault still in place would only fail again.
    api.clearFaults();
    harness.click(inside(error, "informationAction"));
    waitUntil([&] { return !tickets()->isMessagesLoadFailed() && !tickets()->isLoadingMessages(); });
    EXPECT_FALSE(item("messagesLoadError")->isVisible());
    EXPECT_EQ(visible("messageBubble").size(), 1);
}

TEST_F(SupportViewTest, ConversationSpinnersAndOlderPagesNearTheTop)
{
    openSignedIn([](FakeWebApi &server) {
        auto &area = server.state().area<FakeTicketsArea>();
        area.tickets = Json::array({ticket(5, QStringLiteral("VPN"))});
        Json page = Json::array();
        // More than a page (100), so an older one follows.
        for (int id = 1; id <= 150; ++id)
            page.push_back(message(id, QStringLiteral("Message %1").arg(id), id % 2 == 0));
        // Message ids run upwards from 1, so 150 is the newest. A page of 100 leaves 50 older
        // messages for the request made by scrolling.
        area.messages[5] = page;
        server.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/tickets/<id>/messages")).count(1));
    });
    loadWorkspace();
    waitForTickets();
    // Started without waiting for the end: with the messages held, waiting for the opening to
    // complete would not return.
    tickets()->openTicket(tickets()->tickets().first());
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_TRUE(item("messagesSpinner")->isVisible());
    EXPECT_FALSE(item("messageList")->isVisible());

    api.releaseHeld();
    waitUntil([&] { return !tickets()->isLoadingMessages(); });
    EXPECT_FALSE(item("messagesSpinner")->isVisible());
    // It opens at the newest messages: nothing older is asked for yet.
    const qsizetype pages = requestsTo("GET", QStringLiteral("/tickets/5/messages"));
    // Gives a request made too early the chance to go out before the count is compared.
    processPostedEvents();
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/tickets/5/messages")), pages);
    // Added only now, so that it catches the request for the older page and not the first one,
    // which has already been answered.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/tickets/<id>/messages")).count(1));
    // This list is drawn from the bottom up, so its oldest rows lie at the top edge, which is
    // originY. The ticket list, by contrast, is scrolled to its lower end to get more.
    QQuickItem *list = item("messageList");
    // Up to the oldest messages on screen, as scrolling up leaves it.
    list->setProperty("contentY", list->property("originY").toReal());
    harness.settle();
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/tickets/5/messages")), pages + 1);
    EXPECT_TRUE(item("moreMessagesSpinner")->isVisible());
    api.releaseHeld();
    // Waits until the older page has been taken in, so the test does not end in the middle of a
    // load.
    waitUntil([&] { return !tickets()->isLoadingMoreMessages(); });
}

// --- FAQ ---

TEST_F(SupportViewTest, FaqShowsPlaceholdersThenTheListAndSearchesAsTyped)
{
    // Both languages hold the same entries, so the counts below do not depend on the language in
    // which the directory asks.
    openSignedIn([](FakeWebApi &server) {
        server.state().area<FakeSettingsArea>().faq[QStringLiteral("en")] =
            faqOf(Json::array({faq(1, "How to pay?"), faq(2, "How to connect?"), faq(3, "Refunds")}));
        server.state().area<FakeSettingsArea>().faq[QStringLiteral("ru")] =
            faqOf(Json::array({faq(1, "How to pay?"), faq(2, "How to connect?"), faq(3, "Refunds")}));
    });
    // The directory loads again, held at its FAQ.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/faq")));
    // spawn starts the load without waiting for it. With its FAQ request held the directory stays
    // in its loading state, and the screen is opened into that.
    shared::spawn(directory()->init());
    waitUntil([&] { return api.heldCount() > 0 && directory()->isLoadingDirectory(); });
    loadFaq();
    // The ten placeholders stand in for the list while the directory loads; the list itself exists
    // already but is hidden.
    EXPECT_EQ(visible("shimmer").size(), 10);
    EXPECT_FALSE(item("faqList")->isVisible());
    EXPECT_EQ(item("faqSearchField")->property("searchHint").toString(), QStringLiteral("Find an answer"));

    // The fault has no count, so it is removed before the release; otherwise it would hold the
    // next FAQ request too.
    api.clearFaults();
    api.releaseHeld();
    waitUntil([&] { return !directory()->isLoadingDirectory(); });
    EXPECT_EQ(item("faqList")->property("count").toInt(), 3);

    // "how" matches "How to pay?" and "How to connect?" but not "Refunds", so two of the three
    // entries remain. The typed text has to reach two separate values of the store, and both are
    // checked.
    typeInto("faqSearchField", QStringLiteral("how"));
    harness.settle();
    EXPECT_EQ(directory()->faqSearchText(), QStringLiteral("how"));
    EXPECT_EQ(directory()->faqTextController(), QStringLiteral("how"));
    EXPECT_EQ(item("faqList")->property("count").toInt(), 2);

    // No hit: an empty list and no message.
    typeInto("faqSearchField", QStringLiteral("zzz"));
    harness.settle();
    EXPECT_EQ(item("faqList")->property("count").toInt(), 0);

    // The clear icon shows the whole list again, though the store still holds the last hits.
    harness.click(harness.find(QStringLiteral("fieldSuffix")));
    harness.settle();
    // Both values have to be emptied, the field's own text and the text searched for. If the
    // second stayed behind, the list would go on showing the empty result for "zzz".
    EXPECT_TRUE(directory()->faqTextController().isEmpty());
    EXPECT_TRUE(directory()->faqSearchText().isEmpty());
    EXPECT_EQ(item("faqList")->property("count").toInt(), 3);
}

// An FAQ that failed to load shows the error with a retry, not an FAQ without questions; the
// screen opened after the failure asks again.
TEST_F(SupportViewTest, AFailedFaqShowsAnErrorWithARetry)
{
    openSignedIn([](FakeWebApi &server) {
        server.state().area<FakeSettingsArea>().faq[QStringLiteral("en")] = faqOf(Json::array({faq(1, "How to pay?")}));
        server.state().area<FakeSettingsArea>().faq[QStringLiteral("ru")] = faqOf(Json::array({faq(1, "How to pay?")}));
        server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/faq")));
    });
    // Signing in loads the directory, which fails first. The test waits until that load is over,
    // so its request cannot be mistaken for the one the screen makes.
    waitUntil([&] { return directory()->isFaqLoadFailed() && !directory()->isLoadingDirectory(); });
    const qsizetype asked = requestsTo("GET", QStringLiteral("/faq"));
    loadFaq();
    // Asking for more than the earlier count makes sure that the failure on screen is the outcome
    // of the screen's own request.
    waitUntil([&] { return requestsTo("GET", QStringLiteral("/faq")) > asked && !directory()->isLoadingFaq(); });
    QQuickItem *error = item("faqLoadError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(item("faqList")->isVisible());
    EXPECT_EQ(text(inside(error, "informationTitle")), QStringLiteral("Could not load the FAQ"));

    api.clearFaults();
    // The retry has to turn the same screen from the error to the list; nothing is loaded anew by
    // the test.
    harness.click(inside(error, "informationAction"));
    waitUntil([&] { return !directory()->isFaqLoadFailed() && !directory()->isLoadingFaq(); });
    EXPECT_FALSE(item("faqLoadError")->isVisible());
    EXPECT_TRUE(item("faqList")->isVisible());
}

TEST_F(SupportViewTest, FaqLinksGoToTheOwner)
{
    openSignedIn([](FakeWebApi &server) {
        server.state().area<FakeSettingsArea>().faq[QStringLiteral("en")] = faqOf(Json::array({faq(1, "How to pay?")}));
    });
    QQuickItem *screen = loadFaq();
    // openLink is a signal of the QML screen without a C++ member to point at, so the spy takes it
    // by its signature as a string.
    QSignalSpy opened(screen, SIGNAL(openLink(QString)));
    // The signal is raised on the list directly. What is tested is that the screen passes the
    // address on to its owner, not where on the text a link can be hit.
    QMetaObject::invokeMethod(item("faqList"), "linkActivated", Q_ARG(QString, QStringLiteral("https://example.test/help")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().toString(), QStringLiteral("https://example.test/help"));
}

// An FAQ answer is server HTML: a picture from this machine or from inside the program is never
// drawn, and a link shows in the answer's white, never in the toolkit's blue.
TEST_F(SupportViewTest, FaqAnswersDrawNoLocalPicturesAndLinksInTheirOwnColour)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // One solid colour makes the picture easy to detect: if it were drawn, its pixels could simply
    // be counted.
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString redFile = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(redFile));

    const auto answerWith = [](const QString &middle) {
        return faq(1, "How to pay?", QStringLiteral("<p>Pay by card.") + middle + QStringLiteral("</p><p>Thanks.</p>"));
    };
    // Expands the one answer and gives its height and its picture.
    const auto show = [&](const Json &entry) {
        // Replaces the only English entry and fetches it again, so one loaded screen serves all
        // the variants of the answer.
        api.state().area<FakeSettingsArea>().faq[QStringLiteral("en")] = faqOf(Json::array({entry}));
        finish(locator().get<app::DirectoryService>()->fetchFAQ(QStringLiteral("en")));
        harness.settle();
        QQuickItem *answer = item("faqAnswer");
        // Clicked only while the answer is folded, as another click on the question of an open
        // answer could fold it again.
        if (answer && !answer->isVisible())
            harness.click(item("faqQuestion"));
        harness.settle();
        // Looked up again, because the click may have brought the item into being or replaced it.
        answer = item("faqAnswer");
        // A missing answer gives a height of -1, which fails the check for a positive height, and
        // an empty image. Otherwise the grab is cut to the answer's rectangle, so colours
        // elsewhere in the window do not count.
        return std::make_pair(answer ? answer->implicitHeight() : -1.0,
                              answer ? harness.grab().copy(answer->mapRectToScene(answer->boundingRect()).toRect())
                                     : QImage());
    };
    const auto countPixels = [](const QImage &image, const std::function<bool(QColor)> &matches) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += matches(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    };

    openSignedIn();
    loadFaq();
    // The height of the answer with no picture in it is the measure for the variants below.
    const double plainHeight = show(answerWith(QString())).first;
    ASSERT_GT(plainHeight, 0);
    // Three ways to name a picture that is already on the machine: a file URL, a resource URL, and
    // the bare resource path that Qt also accepts.
    for (const QString &source : {QUrl::fromLocalFile(redFile).toString(), QStringLiteral("qrc:/assets/images/background.png"),
                                  QStringLiteral(":/assets/images/background.png")}) {
        SCOPED_TRACE(source.toStdString());
        const auto [height, picture] =
            show(answerWith(QStringLiteral("<img src=\"%1\" width=\"60\" height=\"60\">").arg(source)));
        EXPECT_EQ(height, plainHeight) << "the picture takes no room";
        // The solid red of (255, 0, 0) meets all three limits, and so do slightly altered shades
        // of it. White text does not, because its green and blue are high.
        EXPECT_EQ(countPixels(picture, [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }), 0);
    }

    const QImage picture =
        show(answerWith(QStringLiteral(" See <a href=\"https://example.test/help\">HELP CENTRE LINK</a>."))).second;
    ASSERT_FALSE(picture.isNull());
    // With this variable set to a folder, the grab is saved there for a look by eye. Left unset,
    // nothing is written and the checks are the same.
    const QString shots = qEnvironmentVariable("TERVANE_SUPPORT_SHOTS");
    if (!shots.isEmpty())
        harness.grab().save(QDir(shots).filePath(QStringLiteral("faq-answer-link.png")));
    // Blue has to stand out from red by more than 60 and from green by more than 30 to count.
    // White and the greys have equal channels and so never do, while a link blue such as (0, 0,
    // 255) does.
    EXPECT_EQ(countPixels(picture, [](QColor c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 30; }), 0)
        << "no toolkit blue";
    EXPECT_GT(countPixels(picture, [](QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }), 20)
        << "the link is drawn in white";
}

TEST_F(SupportViewTest, PhoneFaqBarGoesBackClearedAndOffersContactUsToMembersOnly)
{
    openSignedIn();
    usePhoneLayout();
    // Both search values are given old text, so that going back can be seen to clear the two of
    // them.
    directory()->setFaqSearchText(QStringLiteral("old"));
    directory()->setFaqText(QStringLiteral("old"));
    // The router is set to the route of the loaded screen, because going back is judged by the
    // router's location.
    router()->go(QStringLiteral("/faq"));
    loadFaq("/faq");
    EXPECT_EQ(item("faqAppBar")->property("title").toString(), QStringLiteral("FAQ"));
    EXPECT_EQ(item("faqAppBar")->property("leadingText").toString(), QStringLiteral("Settings"));

    QQuickItem *contact = item("faqContactUs");
    ASSERT_NE(contact, nullptr);
    harness.click(contact);
    EXPECT_EQ(settings()->selectedBlock(), app::settings_bloks::SettingsBloks::feedback);
    EXPECT_EQ(router()->location(), QStringLiteral("/feedback"));

    // The router's moves do not replace the screen loaded here, so this is still the FAQ's own
    // back button, tapped while the router stands at "/feedback".
    harness.click(item("appBarLeading"));
    EXPECT_EQ(router()->location(), QStringLiteral("/faq"));
    EXPECT_TRUE(directory()->faqSearchText().isEmpty());
    EXPECT_TRUE(directory()->faqTextController().isEmpty());

    finish(locator().get<app::SessionService>()->enterGuestMode());
    harness.settle();
    // An empty list covers a link that is hidden as well as one that is not there at all.
    EXPECT_TRUE(visible("faqContactUs").isEmpty());
}

// --- feedback ---

TEST_F(SupportViewTest, FeedbackSubjectSheetSendAndLoading)
{
    // Holding the POST keeps the button spinning while the language is changed further down.
    openSignedIn([](FakeWebApi &server) {
        server.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/ticket")).count(1));
    });
    loadFeedback();
    EXPECT_EQ(text(item("feedbackSubjectTitle")), QStringLiteral("Technical support"));
    // The hyphen in the notice is the non-breaking one. It is written as an escape because in the
    // source it would look like an ordinary hyphen.
    EXPECT_TRUE(text(item("feedbackNotice")).contains(QStringLiteral("bottom\u2011right corner.\nThe online chat works 24/7.\n\nIf")));

    harness.click(item("feedbackSubjectBox"));
    QQuickItem *menu = openRequestedSheet();
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    for (const QVariant &entry : listOf(menu->property("firstGroup")))
        offered << entry.toMap().value(QStringLiteral("text")).toString();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Technical support"), QStringLiteral("Administration"),
                                    QStringLiteral("Refund"), QStringLiteral("Feedback")}));
    // Counted from 0 this is the third row, Refund. In the new-ticket sheet the same department
    // comes second, so the number belongs to this sheet's order.
    harness.click(inside(menu, "containerButton2"));
    EXPECT_EQ(directory()->selectedFeedbackDepartment(), SupportDepartmentType::refund);
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(text(item("feedbackSubjectTitle")), QStringLiteral("Refund"));

    typeInto("feedbackMessageField", QStringLiteral("Hi"));
    EXPECT_EQ(directory()->feedbackText(), QStringLiteral("Hi"));
    harness.click(item("feedbackSendButton"));
    // Sent after the store's pause on its clock.
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return api.heldCount() == 1; }));
    harness.settle();
    const auto sent = api.requestsTo(QStringLiteral("/ticket"));
    ASSERT_EQ(sent.size(), 1);
    // The default of -1 turns a missing department into a plain mismatch instead of an exception.
    EXPECT_EQ(sent.first().json().value("department", -1), shared::value(SupportDepartmentType::refund));
    EXPECT_TRUE(item("feedbackSendButton")->property("showsSpinner").toBool());

    // The chosen subject has to stay refund and change only its wording, even while the message is
    // still being sent.
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text(item("feedbackSubjectTitle")), QStringLiteral("Возврат"));
    EXPECT_TRUE(text(item("feedbackNotice")).startsWith(QStringLiteral("Пишите нам в онлайн чат")));
    api.releaseHeld();
    // Waits for the released request to be taken in, so that no sending is left over at the end.
    waitUntil([&] { return !directory()->isLoadingCreateTicket(); });
}

TEST_F(SupportViewTest, PhoneFeedbackBackLabelAndReset)
{
    openSignedIn();
    usePhoneLayout();
    // A changed subject and a draft give the form something to lose when the screen is left.
    directory()->changeFeedbackDepartment(SupportDepartmentType::refund);
    directory()->setFeedbackText(QStringLiteral("Draft"));
    // go sets the base route and push lays the feedback route over it, so the back button has
    // "/faq" to return to.
    router()->go(QStringLiteral("/faq"));
    router()->push(QStringLiteral("/faq/feedback"));
    loadFeedback("/faq/feedback");
    EXPECT_EQ(item("feedbackAppBar")->property("title").toString(), QStringLiteral("Contact us"));
    EXPECT_EQ(item("feedbackAppBar")->property("leadingText").toString(), QStringLiteral("FAQ"));
    harness.click(item("appBarLeading"));
    // Leaving by the back button drops the draft, so the next visit starts with an empty message.
    EXPECT_TRUE(directory()->feedbackText().isEmpty());
    EXPECT_EQ(router()->location(), QStringLiteral("/faq"));
}

// --- the phone chat tab ---

TEST_F(SupportViewTest, PhoneTabOpensTheVendorChatOnceWithTheUsersEmail)
{
    openSignedIn();
    // The chat kit's native side is the test.
    auto channel = std::make_shared<jivosdk::testing::ScriptedMethodChannel>();
    // The container already holds a plugin, so that one is taken out before the scripted one is
    // registered. Both steps come before the screen is loaded, because the screen opens the chat
    // by itself.
    locator().unregister<jivosdk::JivoPlugin>();
    locator().registerSingleton(jivosdk::JivoPlugin::overPlatformChannel(channel));
    load("MobileContactChatScreen", {{QStringLiteral("directoryStore"), object(directory())},
                                     {QStringLiteral("settingsStore"), object(settings())}});
    waitUntil([&] { return channel->sentMethods().contains(QStringLiteral("display:present")); });
    // Later frames open nothing more.
    (void)harness.grab();
    (void)harness.grab();
    processPostedEvents();
    // Comparing the whole list fixes the order, with the contact first and the window last, and
    // shows that the extra frames sent nothing twice.
    EXPECT_EQ(channel->sentMethods(), (QStringList{QStringLiteral("session:setContactInfo"), QStringLiteral("session:setup"),
                                                   QStringLiteral("display:setLocale"), QStringLiteral("display:present")}));
    // The first call is the one that carries the contact, held as pairs of names and values, so
    // the email is looked for as a complete pair.
    const auto &contact = std::get<jivosdk::StringMap>(channel->sent.first().arguments);
    EXPECT_TRUE(std::ranges::find(contact, std::pair(QStringLiteral("email"), QStringLiteral("demo@tervane.test")))
                != contact.end());
}

// --- the ticket-sent dialog ---

TEST_F(SupportViewTest, TicketSentDialogStandsAtTheRightAndClosesOnlyOnATapOutside)
{
    openSignedIn();
    app::NavigationService &service = navigation();
    // Unlike the sheet tests, this one runs the program's own overlay layer, because where the
    // dialog stands and which taps close it are what is being tested.
    QQuickItem *layer = harness.loadInline("import QtQuick\nimport Tervane.Shell\nOverlayLayer {}\n",
                                           {{QStringLiteral("navigation"), object(&service)},
                                            {QStringLiteral("width"), 900},
                                            {QStringLiteral("height"), 900}});
    ASSERT_NE(layer, nullptr) << harness.warnings().join(u'\n').toStdString();
    app::OverlayContent content;
    content.url = QUrl(QStringLiteral("qrc:/Tervane/Support/TicketSentDialog.qml"));
    content.properties.insert(QStringLiteral("title"), QStringLiteral("Thank you for contacting us!"));
    content.properties.insert(QStringLiteral("body"), QStringLiteral("Our managers will contact you shortly\nto resolve your questions."));
    bool closed = false;
    // The lambda captures nothing and takes all it needs as parameters: a coroutine keeps its
    // parameters in its own frame, while captures would be lost with this temporary lambda. The
    // two references point at objects that outlive the wait. The flag turns true only once
    // showAlertDialog has completed.
    auto shown = [](app::NavigationService &navigation, app::OverlayContent dialog, bool &done) -> QCoro::Task<> {
        co_await navigation.showAlertDialog(std::move(dialog));
        done = true;
    }(service, content, closed);
    harness.settle();

    QQuickItem *card = item("ticketSentCard");
    ASSERT_NE(card, nullptr);
    const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    EXPECT_DOUBLE_EQ(box.width(), 382);
    // A margin of 20 puts the right edge at 880. With a width of 382 the card starts at 498.
    EXPECT_DOUBLE_EQ(box.right(), 900 - 20);
    EXPECT_NEAR(box.center().y(), 450, 1);
    QQuickItem *body = item("ticketSentBody");
    // The text has one line break, so two lines mean that neither half had to wrap within the
    // card.
    EXPECT_EQ(body->property("lineCount").toInt(), 2);
    EXPECT_EQ(body->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    EXPECT_EQ(text(item("ticketSentTitle")), QStringLiteral("Thank you for contacting us!"));

    // A tap on the card itself has to leave the dialog open.
    harness.click(card);
    EXPECT_EQ(service.overlays()->count(), 1);
    // The point (40, 40) lies well to the left of the card, which starts at 498, and so counts as
    // a tap outside it.
    harness.click(layer, QPointF(40, 40));
    EXPECT_EQ(service.overlays()->count(), 0);
    // Lets the waiting coroutine resume after the overlay has been popped; the flag is read only
    // then.
    harness.settle();
    EXPECT_TRUE(closed);
}

} // namespace

