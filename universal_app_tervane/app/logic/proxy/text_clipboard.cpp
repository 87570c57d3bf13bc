/*
 * Puts text on the system clipboard through Qt, doing nothing when there is no clipboard object.
 */
#include "app/logic/proxy/text_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tervane::app {

void TextClipboard::setText(const QString &text)
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace tervane::app

#include "moc_text_clipboard.cpp"
