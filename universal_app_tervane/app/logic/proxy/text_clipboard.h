#pragma once

#include <QObject>
#include <QString>

namespace tervane::app {

// The system clipboard for the views' copy actions.
class TextClipboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void setText(const QString &text);
};

} // namespace tervane::app
