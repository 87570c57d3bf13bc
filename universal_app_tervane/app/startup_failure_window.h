#pragma once

#include <QRasterWindow>

#include <exception>

namespace tervane::app {

// The plain window that says the program could not start, in both languages (the chosen
// language may not be known yet). It needs nothing of the program's views, which may be what
// failed. Closing it (its button, Enter, Escape or the window's own close) ends the event loop
// with a failure code.
class StartupFailureWindow : public QRasterWindow {
    Q_OBJECT
public:
    static constexpr int exitCode = 1;

    explicit StartupFailureWindow(QString text = message(), QWindow *parent = nullptr);

    [[nodiscard]] static QString message();
    // The message with what the user can act on, when the failure says it (the file that cannot
    // be read, for example).
    [[nodiscard]] static QString message(const std::exception_ptr &error);

    // Shows the window, or ends the event loop at once when there is no screen to show it on.
    // Returns the window shown, or null.
    static StartupFailureWindow *present(const QString &text = message());

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    [[nodiscard]] QRect buttonRect() const;

    QString _text;
};

} // namespace tervane::app
