#pragma once

// The C++ types the settings views know by name.

#include "app/logic/proxy/text_clipboard.h"
#include "qml/settings/log_history_model.h"
#include "shared/logging/log.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The program's log for the log screen; tests hand the screen a model over a logger of their own.
struct AppLogHistoryForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::LogHistoryModel)
    QML_NAMED_ELEMENT(AppLogHistory)
    QML_SINGLETON
public:
    static tervane::app::LogHistoryModel *create(QQmlEngine *, QJSEngine *)
    {
        return new tervane::app::LogHistoryModel(tervane::shared::Log::logger());
    }
};

// The clipboard the developer log sheet copies to.
struct DebugClipboardForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::TextClipboard)
    QML_NAMED_ELEMENT(DebugClipboard)
    QML_SINGLETON
public:
    static tervane::app::TextClipboard *create(QQmlEngine *, QJSEngine *) { return new tervane::app::TextClipboard(); }
};
