/*
 * Implements `alpha`, which keeps a base colour's red, green and blue and replaces its alpha, not
 * multiplying it.
 */
#include "theme_palette.h"

namespace tervane::controls {

ThemePalette::ThemePalette(QObject *parent)
    : QObject(parent)
{
}

QColor ThemePalette::alpha(const QColor &base, qreal opacity) const
{
    return QColor::fromRgbF(base.redF(), base.greenF(), base.blueF(), opacity);
}

} // namespace tervane::controls

#include "moc_theme_palette.cpp"
