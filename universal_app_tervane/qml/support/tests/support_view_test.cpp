// The support screens over fake stores: the ticket list with its search, paging and selection; the
// workspace's form, department sheet and conversation; the FAQ and feedback screens; the phone
// chat tab; and the ticket-sent dialog at the window's right edge. Any QML warning fails a test.
#include "app/design/design_system.h"
#include "app/navigation/navigation_service.h"
#include "testing/fake_stores/fake_support_stores.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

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

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SupportPlugin)

using namespace tervane;
using domain::TicketState;
using shared::SupportDepartmentType;
using tervane::testing::FakeDirectoryStore;
using tervane::testing::FakeNavigation;
using tervane::testing::FakeSupportSettingsStore;
using tervane::testing::FakeTicketsStore;

namespace {

domain::TicketModel ticket(qint64 id, const QString &name, TicketState state = TicketState::open)
{
    domain::TicketModel result;
    result.id = id;
    result.name = name;
    result.state = state;
    return result;
}

domain::MessageModel message(qint64 id, const QString &text, bool fromSupport)
{
    domain::MessageModel result;
    result.id = id;
    result.text = text;
    result.created = QStringLiteral("2026-12-01 10:0%1").arg(id % 10);
    if (fromSupport)
        result.manager = domain::MessageManagerModel{7, QStringLiteral("Anna")};
    return result;
}

domain::FAQModel faq(qint64 id, const char *question)
{
    domain::FAQModel result;
    result.id = id;
    result.titleQustion = QString::fromUtf8(question);
    result.titleAnswer = QStringLiteral("<p>See <a href=\"https://example.test/help\">help</a></p>");
    return result;
}

class SupportViewTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeTicketsStore tickets;
    FakeDirectoryStore directory;
    FakeSupportSettingsStore settings;
    FakeNavigation navigation;
    std::unique_ptr<QQuickItem> sheet;
    // The dialog test's real navigation, which its overlay layer reads until the end.
    std::shared_ptr<tervane::testing::FakeClock> dialogClock;
    std::unique_ptr<app::NavigationService> dialogNavigation;
    tervane::testing::QmlHarness harness{QSize(900, 900)};

    void TearDown() override
    {
        sheet.reset();
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
    }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    static QVariant object(QObject *value) { return QVariant::fromValue(value); }

    QQuickItem *load(const char *type, const QVariantMap &properties)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Support\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    QQuickItem *loadPanel()
    {
        return load("DesktopTicketsPanel", {{QStringLiteral("store"), object(&tickets)},
                                            {QStringLiteral("width"), 376},
                                            {QStringLiteral("height"), 600}});
    }
    QQuickItem *loadWorkspace()
    {
        return load("DesktopTicketWorkspaceScreen", {{QStringLiteral("store"), object(&tickets)},
                                                     {QStringLiteral("sheetHost"), object(&navigation)},
                                                     {QStringLiteral("navigation"), object(&navigation)},
                                                     {QStringLiteral("width"), 700},
                                                     {QStringLiteral("height"), 800}});
    }
    QQuickItem *loadFaq(const char *location = "/faq")
    {
        return load("FAQScreen", {{QStringLiteral("directoryStore"), object(&directory)},
                                  {QStringLiteral("settingsStore"), object(&settings)},
                                  {QStringLiteral("navigation"), object(&navigation)},
                                  {QStringLiteral("location"), QString::fromLatin1(location)},
                                  {QStringLiteral("width"), 600},
                                  {QStringLiteral("height"), 800}});
    }
    QQuickItem *loadFeedback(const char *location = "/feedback")
    {
        return load("FeedbackScreen", {{QStringLiteral("directoryStore"), object(&directory)},
                                       {QStringLiteral("sheetHost"), object(&navigation)},
                                       {QStringLiteral("navigation"), object(&navigation)},
                                       {QStringLiteral("location"), QString::fromLatin1(location)},
                                       {QStringLiteral("width"), 600},
                                       {QStringLiteral("height"), 800}});
    }

    // Builds the sheet the screen asked for, as the overlay layer would, over the screen.
    QQuickItem *openRequestedSheet()
    {
        EXPECT_NE(navigation.sheet, nullptr);
        if (!navigation.sheet)
            return nullptr;
        QObject *created = navigation.sheet->createWithInitialProperties(navigation.sheetProperties,
                                                                         navigation.sheet->creationContext());
        EXPECT_NE(created, nullptr) << navigation.sheet->errorString().toStdString();
        sheet.reset(qobject_cast<QQuickItem *>(created));
        sheet->setParentItem(harness.window().contentItem());
        sheet->setWidth(400);
        sheet->setZ(10);
        harness.settle();
        return sheet.get();
    }

    QQuickItem *item(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    // Visible items of that name, top to bottom on screen.
    QList<QQuickItem *> visible(const char *objectName)
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                shown << found;
        }
        std::stable_sort(shown.begin(), shown.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return shown;
    }
    // Searched through the visual tree: a repeater's entries are the view's children only there.
    static QQuickItem *inside(QQuickItem *parent, const char *objectName)
    {
        if (!parent)
            return nullptr;
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == QLatin1String(objectName))
                return child;
            if (QQuickItem *found = inside(child, objectName))
                return found;
        }
        return parent->findChild<QQuickItem *>(QString::fromLatin1(objectName));
    }
    // A QML array property as a list, whether it arrives as a list or as a script value.
    static QVariantList listOf(const QVariant &value)
    {
        if (value.metaType() == QMetaType::fromType<QJSValue>())
            return value.value<QJSValue>().toVariant().toList();
        return value.toList();
    }
    static QString text(QQuickItem *textItem) { return textItem ? textItem->property("text").toString() : QString(); }
    void typeInto(const char *objectName, const QString &value)
    {
        QQuickItem *field = item(objectName);
        ASSERT_NE(field, nullptr);
        QMetaObject::invokeMethod(field, "requestFocus");
        harness.typeText(value);
    }
};

// --- the ticket list ---

TEST_F(SupportViewTest, EmptyListShowsTheNoTicketsCardInBothLanguages)
{
    loadPanel();
    QQuickItem *card = item("emptyTickets");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(text(item("emptyTicketsTitle")), QStringLiteral("No tickets"));
    EXPECT_EQ(text(item("emptyTicketsText")), QStringLiteral("You have not contacted support for help yet."));
    EXPECT_EQ(item("ticketSearchField")->property("searchHint").toString(), QStringLiteral("Search tickets"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text(item("emptyTicketsTitle")), QStringLiteral("Нет ни одного тикета"));
    EXPECT_EQ(item("ticketSearchField")->property("searchHint").toString(), QStringLiteral("Найти тикет"));

    // A search that matches nothing empties the list: the same card.
    tickets.tickets.setItems({ticket(1, QStringLiteral("VPN"))});
    harness.settle();
    EXPECT_FALSE(item("emptyTickets")->isVisible());
    tickets.tickets.setItems({});
    harness.settle();
    EXPECT_TRUE(item("emptyTickets")->isVisible());
}

// A failed first page is no empty history: the error and its retry show instead of the card, the
// strip is busy while the retry runs, and the tickets show once it brings them.
TEST_F(SupportViewTest, AFailedFirstPageOfTicketsShowsAnErrorWithARetry)
{
    tickets.isTicketsLoadFailed = true;
    loadPanel();
    EXPECT_FALSE(item("emptyTickets")->isVisible());
    QQuickItem *error = item("ticketsLoadError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(inside(error, "informationTitle")), QStringLiteral("Could not load the tickets"));
    harness.click(inside(error, "informationAction"));
    EXPECT_EQ(tickets.calls, QStringList{QStringLiteral("retryTickets")});

    tickets.isInitTickets = true;
    tickets.publish();
    harness.settle();
    EXPECT_EQ(text(inside(error, "informationActionText")), QStringLiteral("Loading…"));
    harness.click(inside(error, "informationAction"));
    EXPECT_EQ(tickets.count(QStringLiteral("retryTickets")), 1) << "no second retry while one runs";
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text(inside(error, "informationTitle")), QStringLiteral("Не удалось загрузить тикеты"));

    tickets.isInitTickets = false;
    tickets.isTicketsLoadFailed = false;
    tickets.publish();
    tickets.tickets.setItems({ticket(1, QStringLiteral("VPN"))});
    harness.settle();
    EXPECT_EQ(harness.find(QStringLiteral("ticketsLoadError")), nullptr);
    EXPECT_FALSE(item("emptyTickets")->isVisible());
}

TEST_F(SupportViewTest, RowsShowStateDotsAndTheSelectedTicketsCross)
{
    tickets.tickets.setItems({ticket(1, QStringLiteral("Open one")), ticket(2, QStringLiteral("Waiting one"), TicketState::waiting),
                              ticket(3, QStringLiteral("<b>Closed</b> one"), TicketState::closed)});
    tickets.selectedTicket = ticket(2, QStringLiteral("Waiting one"), TicketState::waiting);
    tickets.mode = app::TicketUiMode::details;
    loadPanel();

    const QList<QQuickItem *> cells = visible("ticketCell");
    ASSERT_EQ(cells.size(), 3);
    // Subjects from outside are shown as they are, never as markup.
    QQuickItem *closedSubject = inside(cells[2], "ticketSubject");
    EXPECT_EQ(text(closedSubject), QStringLiteral("<b>Closed</b> one"));
    EXPECT_EQ(closedSubject->property("textFormat").toInt(), int(Qt::PlainText));

    EXPECT_TRUE(inside(cells[0], "ticketStateDot")->isVisible());
    EXPECT_EQ(inside(cells[0], "ticketStateDot")->property("color").value<QColor>().rgba(), 0xFF61C67Bu);
    EXPECT_EQ(inside(cells[2], "ticketStateDot")->property("color").value<QColor>().rgba(), 0xFF4F4F4Fu);
    EXPECT_FALSE(inside(cells[1], "ticketStateDot")->isVisible());
    EXPECT_TRUE(inside(cells[1], "ticketCloseIcon")->isVisible());
    EXPECT_DOUBLE_EQ(inside(cells[1], "ticketCellCard")->opacity(), 0.4);

    harness.click(cells[0]);
    harness.click(cells[1]);
    EXPECT_EQ(tickets.calls, (QStringList{QStringLiteral("openTicket:1"), QStringLiteral("openTicket:2")}));
}

TEST_F(SupportViewTest, SearchFollowsTheFieldAndTheClearIconClearsIt)
{
    tickets.tickets.setItems({ticket(1, QStringLiteral("Refund"))});
    loadPanel();
    typeInto("ticketSearchField", QStringLiteral("ref"));
    EXPECT_EQ(tickets.searchControllerText, QStringLiteral("ref"));
    tickets.publish();
    harness.settle();
    QQuickItem *clear = harness.find(QStringLiteral("fieldSuffix"));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    harness.click(clear);
    EXPECT_EQ(tickets.count(QStringLiteral("clearSearch")), 1);
}

TEST_F(SupportViewTest, ScrollingNearTheEndAsksForTheNextPageAndShowsItsSpinner)
{
    QList<domain::TicketModel> many;
    for (int id = 1; id <= 40; ++id)
        many << ticket(id, QStringLiteral("Ticket %1").arg(id));
    tickets.tickets.setItems(many);
    loadPanel();
    EXPECT_EQ(tickets.count(QStringLiteral("moreTickets")), 0);
    QQuickItem *list = item("ticketList");
    // Within the last stretch of the list, as a scroll to the end leaves it.
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height()
                                      + list->property("originY").toReal());
    harness.settle();
    EXPECT_GE(tickets.count(QStringLiteral("moreTickets")), 1);

    EXPECT_FALSE(item("moreTicketsSpinner")->isVisible());
    tickets.isLoadingMoreTickets = true;
    tickets.publish();
    harness.settle();
    EXPECT_TRUE(item("moreTicketsSpinner")->isVisible());
}

// --- the new-ticket form ---

TEST_F(SupportViewTest, FormBindsItsFieldsAndSendsInTheViewsLanguage)
{
    loadWorkspace();
    ASSERT_NE(harness.find(QStringLiteral("createTicketView")), nullptr);
    EXPECT_EQ(harness.find(QStringLiteral("ticketChatView")), nullptr);
    EXPECT_EQ(item("createTicketAppBar")->property("title").toString(), QStringLiteral("New ticket"));
    EXPECT_EQ(text(item("departmentTitle")), QStringLiteral("Support"));

    typeInto("ticketSubjectField", QStringLiteral("No traffic"));
    EXPECT_EQ(tickets.titleControllerText, QStringLiteral("No traffic"));
    typeInto("ticketMessageField", QStringLiteral("Since today"));
    EXPECT_EQ(tickets.messageControllerText, QStringLiteral("Since today"));
    // Eight lines tall however much it holds.
    QQuickItem *messageField = item("ticketMessageField");
    EXPECT_EQ(messageField->property("minLines").toInt(), 8);
    EXPECT_EQ(messageField->property("maxLines").toInt(), 8);

    harness.click(item("createTicketSendButton"));
    EXPECT_EQ(tickets.count(QStringLiteral("createTicket:en")), 1);

    // While the ticket is on its way the button spins and takes no second tap.
    tickets.isLoadingCreateTicket = true;
    tickets.publish();
    harness.settle();
    EXPECT_TRUE(item("createTicketSendButton")->property("showsSpinner").toBool());
    harness.click(item("createTicketSendButton"));
    EXPECT_EQ(tickets.count(QStringLiteral("createTicket:en")), 1);

    setLanguage("ru");
    tickets.isLoadingCreateTicket = false;
    tickets.publish();
    harness.settle();
    EXPECT_EQ(item("createTicketAppBar")->property("title").toString(), QStringLiteral("Новый тикет"));
    EXPECT_EQ(text(item("departmentTitle")), QStringLiteral("Поддержка"));
    harness.click(item("createTicketSendButton"));
    EXPECT_EQ(tickets.count(QStringLiteral("createTicket:ru")), 1);
}

TEST_F(SupportViewTest, DepartmentSheetOffersEveryDepartmentAndClosesOnAChoice)
{
    tickets.selectedDepartment = SupportDepartmentType::refund;
    loadWorkspace();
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
        EXPECT_EQ(style->property("color").value<QColor>().rgba() == 0xFFF6BA40u, i == 1) << i;
    }

    // Cancel only closes.
    harness.click(inside(menu, "actionMenuCancel"));
    EXPECT_EQ(navigation.pops, 1);
    EXPECT_EQ(tickets.count(QStringLiteral("department:1")), 0);
    EXPECT_TRUE(tickets.calls.filter(QStringLiteral("department:")).isEmpty());

    // A department closes the sheet and becomes the form's. The fake host leaves a popped sheet
    // in the scene, so it goes first.
    sheet.reset();
    harness.settle();
    harness.click(item("departmentBox"));
    menu = openRequestedSheet();
    ASSERT_NE(menu, nullptr);
    harness.click(inside(menu, "containerButton3"));
    EXPECT_EQ(navigation.pops, 2);
    EXPECT_EQ(tickets.calls.filter(QStringLiteral("department:")), QStringList{QStringLiteral("department:3")});
    EXPECT_EQ(text(item("departmentTitle")), QStringLiteral("Project administration"));
}

// --- the conversation ---

TEST_F(SupportViewTest, ConversationPlacesSupportLeftAndTheUserRight)
{
    tickets.mode = app::TicketUiMode::details;
    tickets.selectedTicket = ticket(5, QStringLiteral("VPN"));
    tickets.messages.setItems({message(1, QStringLiteral("Hello, it does not work"), false),
                               message(2, QString(400, u'w') + QStringLiteral(" <i>end</i>"), true)});
    loadWorkspace();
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
    tickets.mode = app::TicketUiMode::details;
    tickets.selectedTicket = ticket(5, QStringLiteral("VPN"));
    loadWorkspace();
    EXPECT_EQ(item("replyField")->property("hintText").toString(), QStringLiteral("Message..."));
    typeInto("replyField", QStringLiteral("Thanks"));
    EXPECT_EQ(tickets.replyControllerText, QStringLiteral("Thanks"));
    // Enter sends nothing; the arrow does.
    harness.keyClick(Qt::Key_Return);
    EXPECT_EQ(tickets.count(QStringLiteral("sendReply")), 0);
    harness.click(item("sendReplyButton"));
    EXPECT_EQ(tickets.count(QStringLiteral("sendReply")), 1);

    tickets.isSendingReply = true;
    tickets.publish();
    harness.settle();
    EXPECT_FALSE(item("sendReplyButton")->isVisible());
    EXPECT_TRUE(item("replySpinner")->isVisible());

    tickets.selectedTicket = ticket(5, QStringLiteral("VPN"), TicketState::closed);
    tickets.publish();
    harness.settle();
    EXPECT_FALSE(item("replyPanel")->isVisible());
}

TEST_F(SupportViewTest, ConversationSpinnersAndOlderPagesNearTheTop)
{
    tickets.mode = app::TicketUiMode::details;
    tickets.selectedTicket = ticket(5, QStringLiteral("VPN"));
    tickets.isLoadingMessages = true;
    loadWorkspace();
    EXPECT_TRUE(item("messagesSpinner")->isVisible());
    EXPECT_FALSE(item("messageList")->isVisible());

    QList<domain::MessageModel> page;
    for (int id = 1; id <= 30; ++id)
        page << message(id, QStringLiteral("Message %1").arg(id), id % 2 == 0);
    tickets.messages.setItems(page);
    tickets.isLoadingMessages = false;
    tickets.publish();
    harness.settle();
    EXPECT_FALSE(item("messagesSpinner")->isVisible());
    // It opens at the newest messages: nothing older is asked for yet.
    EXPECT_EQ(tickets.count(QStringLiteral("moreMessages")), 0);
    QQuickItem *list = item("messageList");
    // Up to the oldest messages on screen, as scrolling up leaves it.
    list->setProperty("contentY", list->property("originY").toReal());
    harness.settle();
    EXPECT_GE(tickets.count(QStringLiteral("moreMessages")), 1);

    tickets.isLoadingMoreMessages = true;
    tickets.publish();
    harness.settle();
    EXPECT_TRUE(item("moreMessagesSpinner")->isVisible());
}

// --- FAQ ---

TEST_F(SupportViewTest, FaqShowsPlaceholdersThenTheListAndSearchesAsTyped)
{
    directory.isLoadingDirectory = true;
    directory.faq.setItems({faq(1, "How to pay?"), faq(2, "How to connect?"), faq(3, "Refunds")});
    loadFaq();
    EXPECT_EQ(visible("shimmer").size(), 10);
    EXPECT_FALSE(item("faqList")->isVisible());
    EXPECT_EQ(item("faqSearchField")->property("searchHint").toString(), QStringLiteral("Find an answer"));

    directory.isLoadingDirectory = false;
    directory.publish();
    harness.settle();
    EXPECT_EQ(item("faqList")->property("count").toInt(), 3);

    typeInto("faqSearchField", QStringLiteral("how"));
    EXPECT_EQ(directory.faqSearchText, QStringLiteral("how"));
    EXPECT_TRUE(directory.calls.contains(QStringLiteral("setFaqText:how")));
    EXPECT_TRUE(directory.calls.contains(QStringLiteral("search:how")));
    EXPECT_EQ(item("faqList")->property("count").toInt(), 2);

    // No hit: an empty list and no message.
    typeInto("faqSearchField", QStringLiteral("zzz"));
    EXPECT_EQ(item("faqList")->property("count").toInt(), 0);

    // The clear icon shows the whole list again, though the store still holds the last hits.
    harness.click(harness.find(QStringLiteral("fieldSuffix")));
    EXPECT_EQ(directory.calls.last(), QStringLiteral("setFaqText:"));
    EXPECT_TRUE(directory.faqSearchText.isEmpty());
    EXPECT_EQ(item("faqList")->property("count").toInt(), 3);
}

TEST_F(SupportViewTest, FaqLinksGoToTheOwner)
{
    directory.faq.setItems({faq(1, "How to pay?")});
    QQuickItem *screen = loadFaq();
    QSignalSpy opened(screen, SIGNAL(openLink(QString)));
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
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString redFile = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(redFile));

    const auto answerWith = [](const QString &middle) {
        domain::FAQModel entry;
        entry.id = 1;
        entry.titleQustion = QStringLiteral("How to pay?");
        entry.titleAnswer = QStringLiteral("<p>Pay by card.") + middle + QStringLiteral("</p><p>Thanks.</p>");
        return entry;
    };
    // Expands the one answer and gives its height and its picture.
    const auto show = [&](const domain::FAQModel &entry) {
        directory.faq.setItems({entry});
        harness.settle();
        QQuickItem *answer = item("faqAnswer");
        if (answer && !answer->isVisible())
            harness.click(item("faqQuestion"));
        harness.settle();
        answer = item("faqAnswer");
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

    loadFaq();
    const double plainHeight = show(answerWith(QString())).first;
    ASSERT_GT(plainHeight, 0);
    for (const QString &source : {QUrl::fromLocalFile(redFile).toString(), QStringLiteral("qrc:/assets/images/background.png"),
                                  QStringLiteral(":/assets/images/background.png")}) {
        SCOPED_TRACE(source.toStdString());
        const auto [height, picture] =
            show(answerWith(QStringLiteral("<img src=\"%1\" width=\"60\" height=\"60\">").arg(source)));
        EXPECT_EQ(height, plainHeight) << "the picture takes no room";
        EXPECT_EQ(countPixels(picture, [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }), 0);
    }

    const QImage picture =
        show(answerWith(QStringLiteral(" See <a href=\"https://example.test/help\">HELP CENTRE LINK</a>."))).second;
    ASSERT_FALSE(picture.isNull());
    const QString shots = qEnvironmentVariable("TERVANE_SUPPORT_SHOTS");
    if (!shots.isEmpty())
        harness.grab().save(QDir(shots).filePath(QStringLiteral("faq-answer-link.png")));
    EXPECT_EQ(countPixels(picture, [](QColor c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 30; }), 0)
        << "no toolkit blue";
    EXPECT_GT(countPixels(picture, [](QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }), 20)
        << "the link is drawn in white";
}

TEST_F(SupportViewTest, PhoneFaqBarGoesBackClearedAndOffersContactUsToMembersOnly)
{
    usePhoneLayout();
    directory.faqSearchText = QStringLiteral("old");
    directory.faqTextController = QStringLiteral("old");
    loadFaq("/faq");
    EXPECT_EQ(item("faqAppBar")->property("title").toString(), QStringLiteral("FAQ"));
    EXPECT_EQ(item("faqAppBar")->property("leadingText").toString(), QStringLiteral("Settings"));

    QQuickItem *contact = item("faqContactUs");
    ASSERT_NE(contact, nullptr);
    harness.click(contact);
    EXPECT_EQ(settings.calls, QStringList{QStringLiteral("block:/faq:%1").arg(int(app::settings_bloks::SettingsBloks::feedback))});

    harness.click(item("appBarLeading"));
    EXPECT_EQ(navigation.pops, 1);
    EXPECT_TRUE(directory.faqSearchText.isEmpty());
    EXPECT_TRUE(directory.calls.contains(QStringLiteral("setFaqText:")));

    settings.isGuest = true;
    settings.publish();
    harness.settle();
    EXPECT_TRUE(visible("faqContactUs").isEmpty());
}

// --- feedback ---

TEST_F(SupportViewTest, FeedbackSubjectSheetSendAndLoading)
{
    loadFeedback();
    EXPECT_EQ(text(item("feedbackSubjectTitle")), QStringLiteral("Technical support"));
    EXPECT_TRUE(text(item("feedbackNotice")).contains(QStringLiteral("bottom\u2011right corner.\nThe online chat works 24/7.\n\nIf")));

    harness.click(item("feedbackSubjectBox"));
    QQuickItem *menu = openRequestedSheet();
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    for (const QVariant &entry : listOf(menu->property("firstGroup")))
        offered << entry.toMap().value(QStringLiteral("text")).toString();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Technical support"), QStringLiteral("Administration"),
                                    QStringLiteral("Refund"), QStringLiteral("Feedback")}));
    harness.click(inside(menu, "containerButton2"));
    EXPECT_EQ(directory.calls, QStringList{QStringLiteral("subject:%1").arg(int(SupportDepartmentType::refund))});
    EXPECT_EQ(navigation.pops, 1);
    EXPECT_EQ(text(item("feedbackSubjectTitle")), QStringLiteral("Refund"));

    typeInto("feedbackMessageField", QStringLiteral("Hi"));
    EXPECT_EQ(directory.feedbackText, QStringLiteral("Hi"));
    harness.click(item("feedbackSendButton"));
    EXPECT_EQ(directory.calls.count(QStringLiteral("sendFeedback")), 1);

    directory.isLoadingCreateTicket = true;
    directory.publish();
    harness.settle();
    EXPECT_TRUE(item("feedbackSendButton")->property("showsSpinner").toBool());

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text(item("feedbackSubjectTitle")), QStringLiteral("Возврат"));
    EXPECT_TRUE(text(item("feedbackNotice")).startsWith(QStringLiteral("Пишите нам в онлайн чат")));
}

TEST_F(SupportViewTest, PhoneFeedbackBackLabelAndReset)
{
    usePhoneLayout();
    loadFeedback("/faq/feedback");
    EXPECT_EQ(item("feedbackAppBar")->property("title").toString(), QStringLiteral("Contact us"));
    EXPECT_EQ(item("feedbackAppBar")->property("leadingText").toString(), QStringLiteral("FAQ"));
    harness.click(item("appBarLeading"));
    EXPECT_EQ(directory.calls, QStringList{QStringLiteral("resetFeedback")});
    EXPECT_EQ(navigation.pops, 1);
}

// --- the phone chat tab ---

TEST_F(SupportViewTest, PhoneTabOpensTheVendorChatOnceWithTheUsersEmail)
{
    settings.user.email = QStringLiteral("demo@tervane.test");
    load("MobileContactChatScreen", {{QStringLiteral("directoryStore"), object(&directory)},
                                     {QStringLiteral("settingsStore"), object(&settings)}});
    EXPECT_TRUE(harness.processUntil([this] { return !directory.calls.isEmpty(); }));
    // Later frames open nothing more.
    (void)harness.grab();
    (void)harness.grab();
    EXPECT_EQ(directory.calls, QStringList{QStringLiteral("openChat:demo@tervane.test")});
}

// --- the ticket-sent dialog ---

TEST_F(SupportViewTest, TicketSentDialogStandsAtTheRightAndClosesOnlyOnATapOutside)
{
    dialogClock = std::make_shared<tervane::testing::FakeClock>(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    dialogNavigation = std::make_unique<app::NavigationService>(*dialogClock);
    app::NavigationService &service = *dialogNavigation;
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
    auto shown = [](app::NavigationService &navigation, app::OverlayContent dialog, bool &done) -> QCoro::Task<> {
        co_await navigation.showAlertDialog(std::move(dialog));
        done = true;
    }(service, content, closed);
    harness.settle();

    QQuickItem *card = item("ticketSentCard");
    ASSERT_NE(card, nullptr);
    const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    EXPECT_DOUBLE_EQ(box.width(), 382);
    EXPECT_DOUBLE_EQ(box.right(), 900 - 20);
    EXPECT_NEAR(box.center().y(), 450, 1);
    QQuickItem *body = item("ticketSentBody");
    EXPECT_EQ(body->property("lineCount").toInt(), 2);
    EXPECT_EQ(body->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    EXPECT_EQ(text(item("ticketSentTitle")), QStringLiteral("Thank you for contacting us!"));

    harness.click(card);
    EXPECT_EQ(service.overlays()->count(), 1);
    harness.click(layer, QPointF(40, 40));
    EXPECT_EQ(service.overlays()->count(), 0);
    harness.settle();
    EXPECT_TRUE(closed);
}

} // namespace

