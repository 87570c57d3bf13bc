/*
 * Shows a start-up failure as plain painted text with one close button. The text comes from the
 * message functions, which use the exception when it explains itself, and present() either opens
 * the window or, with no screen, only queues the exit. The button and the keys merely call
 * close(); event() sees the close and queues the exit with the failure code. Painting and
 * hit-testing both take the button from buttonRect(), so the two agree at any window size.
 */
#include "app/startup_failure_window.h"

#include "app/design/design_system.h"
#include "shared/exceptions/explained_exception.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace tervane::app {

namespace {
const QString buttonText = QStringLiteral("Закрыть / Close");
}

StartupFailureWindow::StartupFailureWindow(QString text, QWindow *parent)
    : QRasterWindow(parent)
    , _text(std::move(text))
{
    setTitle(QStringLiteral("Tervane"));
    setObjectName(QStringLiteral("startupFailureWindow"));
    // Room for a reason with a file's path.
    resize(_text == message() ? QSize(460, 200) : QSize(560, 300));
}

QString StartupFailureWindow::message()
{
    return QStringLiteral("Не удалось запустить программу. Подробности записаны в журнал.\n\n"
                          "The program could not start. The details are in the log.");
}

QString StartupFailureWindow::message(const std::exception_ptr &error)
{
    // Rethrowing is how the stored error's type is found out. A null pointer throws nothing and
    // any other type is swallowed, so both end at the general message below.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const shared::ExplainedException &explained) {
        // Both texts go into one arg() call, so a "%2" inside the Russian text, say in a file
        // name, is left as it is.
        return QStringLiteral("Не удалось запустить программу. %1\n\nThe program could not start. %2")
            .arg(explained.russian(), explained.english());
    } catch (...) {
    }
    return message();
}

StartupFailureWindow *StartupFailureWindow::present(const QString &text)
{
    if (QGuiApplication::primaryScreen() == nullptr) {
        // Queued: the failure may come before the event loop runs.
        QTimer::singleShot(0, [] { QCoreApplication::exit(exitCode); });
        return nullptr;
    }
    // Only this window ends the loop, with the failure code.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto *window = new StartupFailureWindow(text);
    window->show();
    window->requestActivate();
    return window;
}

QRect StartupFailureWindow::buttonRect() const
{
    // At 460 by 200 the button starts at (280, 144) and ends 20 pixels from the right and bottom
    // edges. The text area in paintEvent ends 76 above the bottom, at 124, which leaves 20 pixels
    // over the button.
    return {width() - 180, height() - 56, 160, 36};
}

void StartupFailureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(), size()), QColor::fromRgba(palette::ink));
    painter.setPen(QColor::fromRgba(palette::white));
    painter.drawText(QRect(QPoint(), size()).adjusted(20, 20, -20, -76), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, _text);
    painter.fillRect(buttonRect(), QColor::fromRgba(palette::graphite));
    painter.drawText(buttonRect(), Qt::AlignCenter, buttonText);
}

void StartupFailureWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (buttonRect().contains(event->position().toPoint()))
        close();
}

void StartupFailureWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        close();
        return;
    default:
        QRasterWindow::keyPressEvent(event);
    }
}

bool StartupFailureWindow::event(QEvent *event)
{
    // However it is closed, the process ends with the failure code.
    if (event->type() == QEvent::Close)
        QTimer::singleShot(0, [] { QCoreApplication::exit(exitCode); });
    return QRasterWindow::event(event);
}

} // namespace tervane::app

#include "moc_startup_failure_window.cpp"
