#pragma once

#include <QString>

namespace tervane::app {

// Copies the fill and stroke colours that an SVG's style blocks give to CSS classes onto the
// shapes tagged with those classes, then drops the style blocks. The SVG renderer ignores
// class rules, so icons drawn from a server would otherwise lose their colours.
class SvgStyleInlining {
public:
    SvgStyleInlining() = delete;

    // Unchanged (style blocks included) when no class rule sets a fill or a stroke.
    [[nodiscard]] static QString inlineSvgStyles(const QString &svg);
};

} // namespace tervane::app
