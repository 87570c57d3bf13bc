/*
 * Passes each event on to Qt's own dispatch and hands whatever escapes a handler to the error
 * hook, whose answer becomes the dispatch result.
 */
#include "app/tervane_application.h"

#include "app/error_hooks.h"

namespace tervane::app {

TervaneApplication::TervaneApplication(int &argc, char **argv)
    : QGuiApplication(argc, argv)
{
}

bool TervaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        return ErrorHooks::reportDispatcherError(std::current_exception(), ErrorHooks::currentStack());
    }
}

} // namespace tervane::app

#include "moc_tervane_application.cpp"
