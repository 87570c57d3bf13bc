#pragma once

#include "app/navigation/snack_bar_type.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tervane::shared {
class Clock;
class TimerHandle;
} // namespace tervane::shared

namespace tervane::app {

// The application's snack-bar messenger: one snack bar shows at a time, for its own duration; the
// others wait in order. Closing the current one shows the next at once.
class SnackBarQueue : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(tervane::app::snack_bar::SnackBarType type READ type NOTIFY currentChanged)
    Q_PROPERTY(int durationInSeconds READ durationInSeconds NOTIFY currentChanged)
    // Changes with every snack bar shown, so a view can restart its appearance.
    Q_PROPERTY(int serial READ serial NOTIFY currentChanged)
public:
    explicit SnackBarQueue(shared::Clock &clock, QObject *parent = nullptr);
    ~SnackBarQueue() override;

    void show(const QString &text, int durationInSeconds, SnackBarType type);
    // Shows at once in place of a current snack bar of the same type, which is out of date by
    // now; behind one of another type it waits its turn as any other.
    void showSuperseding(const QString &text, int durationInSeconds, SnackBarType type);
    // The close control: hides the current snack bar.
    Q_INVOKABLE void hideCurrent();

    [[nodiscard]] bool visible() const { return _current.has_value(); }
    [[nodiscard]] QString text() const { return _current ? _current->text : QString(); }
    [[nodiscard]] SnackBarType type() const { return _current ? _current->type : SnackBarType::normal; }
    [[nodiscard]] int durationInSeconds() const { return _current ? _current->durationInSeconds : 0; }
    [[nodiscard]] int serial() const { return _serial; }
    [[nodiscard]] qsizetype waitingCount() const { return _waiting.size(); }

Q_SIGNALS:
    void currentChanged();

private:
    struct Item {
        QString text;
        int durationInSeconds = 3;
        SnackBarType type = SnackBarType::normal;
    };
    void showNext();

    shared::Clock &_clock;
    std::optional<Item> _current;
    QList<Item> _waiting;
    std::unique_ptr<shared::TimerHandle> _timer;
    int _serial = 0;
};

} // namespace tervane::app
