#pragma once

#include <QGuiApplication>

namespace tervane::app {

// The GUI application whose event dispatch catches what escapes an event handler: such an error
// goes to the platform-dispatcher error hook and counts as handled, so the program carries on.
class TervaneApplication : public QGuiApplication {
    Q_OBJECT
public:
    TervaneApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace tervane::app
