#include "theme_palette.h"

namespace tervane::controls {

ThemePalette::ThemePalette(QObject *parent)
    : QObject(parent)
{
}

} // namespace tervane::controls

#include "moc_theme_palette.cpp"
