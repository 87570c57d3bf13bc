#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tervane::app {

// What the support views show for state values: department and subject titles, ticket state
// colours, the feedback screen's back label, and the enumeration values QML cannot name (it reads
// only capitalised keys). Texts take the view's language ("ru" or "en"), so a binding that passes
// it follows a change of language.
class SupportFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int createMode READ createMode CONSTANT)
    Q_PROPERTY(int detailsMode READ detailsMode CONSTANT)
    Q_PROPERTY(int closedState READ closedState CONSTANT)
    Q_PROPERTY(int supportDepartment READ supportDepartment CONSTANT)
    // The departments of a new ticket, in the order the sheet offers them.
    Q_PROPERTY(QList<int> ticketDepartments READ ticketDepartments CONSTANT)
    // The feedback form's subjects, in the order the sheet offers them (no individual servers).
    Q_PROPERTY(QList<int> feedbackSubjects READ feedbackSubjects CONSTANT)
    // The settings block that opens the feedback screen.
    Q_PROPERTY(int feedbackBlock READ feedbackBlock CONSTANT)
public:
    explicit SupportFormat(QObject *parent = nullptr);
    static SupportFormat *create(QQmlEngine *, QJSEngine *) { return new SupportFormat(); }

    [[nodiscard]] static int createMode();
    [[nodiscard]] static int detailsMode();
    [[nodiscard]] static int closedState();
    [[nodiscard]] static int supportDepartment();
    [[nodiscard]] static QList<int> ticketDepartments();
    [[nodiscard]] static QList<int> feedbackSubjects();
    [[nodiscard]] static int feedbackBlock();

    // The department's title on the new-ticket form; empty for a value that is no department.
    Q_INVOKABLE [[nodiscard]] static QString departmentTitle(int department, const QString &language);
    // The subject's title on the feedback form; empty for a value that is no department.
    Q_INVOKABLE [[nodiscard]] static QString feedbackTitle(int department, const QString &language);
    // The dot of a ticket row: green while open, amber while support's answer waits unread, grey
    // once closed.
    Q_INVOKABLE [[nodiscard]] static QColor stateColor(int state);
    // The feedback screen goes back to the FAQ when it was opened from there, else to the settings.
    Q_INVOKABLE [[nodiscard]] static QString feedbackBackLabel(const QString &location, const QString &language);
};

} // namespace tervane::app
