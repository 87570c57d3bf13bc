// The support views' formatter (titles, colours, back label, the values QML cannot name) and the
// reversed model the conversation is drawn from.
#include "app/logic/settings/settings_bloks.h"
#include "app/logic/tickets/ticket_ui_mode.h"
#include "domain/enums/domain_enums.h"
#include "qml/support/reversed_list_model.h"
#include "qml/support/support_format.h"
#include "shared/enums/shared_enums.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>

#include <gtest/gtest.h>

using tervane::app::ReversedListModel;
using tervane::app::SupportFormat;
using tervane::shared::SupportDepartmentType;

namespace {

// Each row pairs a department with its title on the ticket form and on the feedback form, because
// the two word the same value differently: support is "Support" on a ticket but "Technical
// support" in feedback. individualServers has no row here.
TEST(SupportFormatTest, DepartmentAndSubjectTitlesInBothLanguages)
{
    struct Case {
        SupportDepartmentType department;
        const char *ticketRu;
        const char *ticketEn;
        const char *feedbackRu;
        const char *feedbackEn;
    };
    const Case cases[] = {
        {SupportDepartmentType::support, "Поддержка", "Support", "Техподдержка", "Technical support"},
        {SupportDepartmentType::refund, "Возврат", "Refund", "Возврат", "Refund"},
        {SupportDepartmentType::recommendation, "Рекомендации", "Recommendations", "Обратная связь", "Feedback"},
        {SupportDepartmentType::administration, "Администрирование проекта", "Project administration", "Администрация",
         "Administration"},
    };
    for (const auto &c : cases) {
        const int value = int(c.department);
        EXPECT_EQ(SupportFormat::departmentTitle(value, QStringLiteral("ru")), QString::fromUtf8(c.ticketRu));
        EXPECT_EQ(SupportFormat::departmentTitle(value, QStringLiteral("en")), QString::fromUtf8(c.ticketEn));
        EXPECT_EQ(SupportFormat::feedbackTitle(value, QStringLiteral("ru")), QString::fromUtf8(c.feedbackRu));
        EXPECT_EQ(SupportFormat::feedbackTitle(value, QStringLiteral("en")), QString::fromUtf8(c.feedbackEn));
    }
    // A value that is no department has no title rather than a wrong one.
    EXPECT_TRUE(SupportFormat::departmentTitle(-1, QStringLiteral("en")).isEmpty());
    // 5 lies past the last department and covers the upper bound of the range check, as -1 covers
    // the lower one.
    EXPECT_TRUE(SupportFormat::feedbackTitle(5, QStringLiteral("en")).isEmpty());
}

// The lists are compared whole, so a changed order fails as well as a missing entry.
// Administration, for one, is fourth for a ticket but second for feedback.
TEST(SupportFormatTest, SheetsOfferTheirDepartmentsInOrder)
{
    const QList<int> ticket{int(SupportDepartmentType::support), int(SupportDepartmentType::refund),
                            int(SupportDepartmentType::recommendation), int(SupportDepartmentType::administration),
                            int(SupportDepartmentType::individualServers)};
    EXPECT_EQ(SupportFormat::ticketDepartments(), ticket);
    // The feedback form never offers individual servers.
    const QList<int> feedback{int(SupportDepartmentType::support), int(SupportDepartmentType::administration),
                              int(SupportDepartmentType::refund), int(SupportDepartmentType::recommendation)};
    EXPECT_EQ(SupportFormat::feedbackSubjects(), feedback);
}

TEST(SupportFormatTest, StateColoursAndEnumerationValues)
{
    using tervane::domain::TicketState;
    // The colours are written out as opaque ARGB numbers instead of being read from the palette,
    // so a changed palette entry fails here.
    EXPECT_EQ(SupportFormat::stateColor(int(TicketState::open)).rgba(), 0xFF61C67Bu);
    EXPECT_EQ(SupportFormat::stateColor(int(TicketState::waiting)).rgba(), 0xFFFAC637u);
    EXPECT_EQ(SupportFormat::stateColor(int(TicketState::closed)).rgba(), 0xFF4F4F4Fu);
    // These getters give QML bare integers. They are compared with the enumerators, so renumbering
    // an enumeration does not break the test.
    EXPECT_EQ(SupportFormat::closedState(), int(TicketState::closed));
    EXPECT_EQ(SupportFormat::detailsMode(), int(tervane::app::TicketUiMode::details));
    EXPECT_EQ(SupportFormat::createMode(), int(tervane::app::TicketUiMode::create));
    EXPECT_EQ(SupportFormat::feedbackBlock(), int(tervane::app::settings_bloks::SettingsBloks::feedback));
}

TEST(SupportFormatTest, FeedbackBackLabelFollowsWhereTheScreenWasOpened)
{
    // The same two locations are tried in both languages, since the label depends on two
    // independent inputs: whether the location contains the FAQ path, and the language.
    EXPECT_EQ(SupportFormat::feedbackBackLabel(QStringLiteral("/faq/feedback"), QStringLiteral("en")), QStringLiteral("FAQ"));
    EXPECT_EQ(SupportFormat::feedbackBackLabel(QStringLiteral("/faq/feedback"), QStringLiteral("ru")),
              QStringLiteral("Вопрос-ответ"));
    EXPECT_EQ(SupportFormat::feedbackBackLabel(QStringLiteral("/feedback"), QStringLiteral("en")), QStringLiteral("Settings"));
    EXPECT_EQ(SupportFormat::feedbackBackLabel(QStringLiteral("/feedback"), QStringLiteral("ru")), QStringLiteral("Настройки"));
}

// Reads column 0 of each row through the model interface, so for the proxy this goes through its
// row mapping.
QStringList rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows;
}

TEST(ReversedListModelTest, FollowsTheSourceInReverse)
{
    // The source is declared before the proxy and the tester after it, so each is destroyed before
    // the model it watches. In Fatal mode the tester aborts the run as soon as the proxy breaks
    // the rules of the item model interface.
    QStringListModel source(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    ReversedListModel reversed;
    QAbstractItemModelTester tester(&reversed, QAbstractItemModelTester::FailureReportingMode::Fatal);
    reversed.setSource(&source);
    EXPECT_EQ(rowsOf(reversed), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));

    // An older page arrives at the start of the source: it shows at the far end.
    source.insertRows(0, 2);
    // insertRows adds blank rows, so their text is set afterwards. By now "1" has moved from
    // source row 0 to row 2, and the proxy has to have followed that shift.
    source.setData(source.index(0), QStringLiteral("-1"));
    source.setData(source.index(1), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(reversed), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                                             QStringLiteral("0"), QStringLiteral("-1")}));

    // A newer message at the end shows first; a removal and a reset follow too.
    source.insertRows(source.rowCount(), 1);
    source.setData(source.index(source.rowCount() - 1), QStringLiteral("4"));
    EXPECT_EQ(rowsOf(reversed).first(), QStringLiteral("4"));
    // Takes away "-1", the oldest row, which leaves "0" at the far end.
    source.removeRows(0, 1);
    EXPECT_EQ(rowsOf(reversed).last(), QStringLiteral("0"));
    // setStringList resets the whole source; the proxy has to reverse the new rows although nobody
    // calls setSource again.
    source.setStringList({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(rowsOf(reversed), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // Delegates read their data by role name, so the proxy has to expose the source's roles
    // unchanged.
    EXPECT_EQ(reversed.roleNames(), source.roleNames());
}

} // namespace
