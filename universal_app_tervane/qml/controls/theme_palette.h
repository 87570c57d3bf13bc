/*
 * Gives QML read access to the colour constants of app::palette through one singleton object. Each
 * property reads a static getter that turns a packed 0xAARRGGBB constant into a QColor, so the
 * object holds no state of its own and there is nothing to initialise or keep in step. `alpha` is
 * the one computed entry, for a colour at an opacity that has no constant. A new colour needs
 * three additions: the constant in app::palette, and the getter and the property here; without the
 * property, QML cannot see it.
 */
#pragma once

#include "app/design/design_system.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tervane::controls {

// The design system's palette as QML reads it: the Theme singleton names these colours by role.
// The values live in app::palette, which the C++ formatters read too.
class ThemePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor graphite READ graphite CONSTANT)
    Q_PROPERTY(QColor slate READ slate CONSTANT)
    Q_PROPERTY(QColor steel READ steel CONSTANT)
    Q_PROPERTY(QColor charcoal READ charcoal CONSTANT)
    Q_PROPERTY(QColor gunmetal READ gunmetal CONSTANT)
    Q_PROPERTY(QColor onyx READ onyx CONSTANT)
    Q_PROPERTY(QColor nearBlack READ nearBlack CONSTANT)
    Q_PROPERTY(QColor silver READ silver CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor dimGrey READ dimGrey CONSTANT)
    Q_PROPERTY(QColor mutedSlate READ mutedSlate CONSTANT)
    Q_PROPERTY(QColor mockPanel READ mockPanel CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor alertRed READ alertRed CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor yellow READ yellow CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor cream READ cream CONSTANT)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor errorRed READ errorRed CONSTANT)
    Q_PROPERTY(QColor errorPink READ errorPink CONSTANT)
    Q_PROPERTY(QColor amberCore READ amberCore CONSTANT)
    Q_PROPERTY(QColor amberEdge READ amberEdge CONSTANT)
    Q_PROPERTY(QColor amberShadow READ amberShadow CONSTANT)
    Q_PROPERTY(QColor redCore READ redCore CONSTANT)
    Q_PROPERTY(QColor redEdge READ redEdge CONSTANT)
    Q_PROPERTY(QColor redShadow READ redShadow CONSTANT)
    Q_PROPERTY(QColor greenCore READ greenCore CONSTANT)
    Q_PROPERTY(QColor greenEdge READ greenEdge CONSTANT)
    Q_PROPERTY(QColor redGlow READ redGlow CONSTANT)
    Q_PROPERTY(QColor goodStart READ goodStart CONSTANT)
    Q_PROPERTY(QColor goodEnd READ goodEnd CONSTANT)
    Q_PROPERTY(QColor goodGlowBase READ goodGlowBase CONSTANT)
    Q_PROPERTY(QColor normalStart READ normalStart CONSTANT)
    Q_PROPERTY(QColor normalEnd READ normalEnd CONSTANT)
    Q_PROPERTY(QColor normalGlowBase READ normalGlowBase CONSTANT)
    Q_PROPERTY(QColor badStart READ badStart CONSTANT)
    Q_PROPERTY(QColor badEnd READ badEnd CONSTANT)
    Q_PROPERTY(QColor wellDarkTop READ wellDarkTop CONSTANT)
    Q_PROPERTY(QColor wellLightBottom READ wellLightBottom CONSTANT)
    Q_PROPERTY(QColor wellDarkBottom READ wellDarkBottom CONSTANT)
    Q_PROPERTY(QColor rimShadeGreen READ rimShadeGreen CONSTANT)
    Q_PROPERTY(QColor rimShadeRed READ rimShadeRed CONSTANT)
    Q_PROPERTY(QColor rimShadeAmber READ rimShadeAmber CONSTANT)
    Q_PROPERTY(QColor neutralRim READ neutralRim CONSTANT)
    Q_PROPERTY(QColor bevelLight READ bevelLight CONSTANT)
    Q_PROPERTY(QColor bevelDark READ bevelDark CONSTANT)
    Q_PROPERTY(QColor discTop READ discTop CONSTANT)
    Q_PROPERTY(QColor discBottom READ discBottom CONSTANT)
    Q_PROPERTY(QColor disabledRimBase READ disabledRimBase CONSTANT)
    Q_PROPERTY(QColor dropShadowBase READ dropShadowBase CONSTANT)
    Q_PROPERTY(QColor redTint READ redTint CONSTANT)
    Q_PROPERTY(QColor amberTint READ amberTint CONSTANT)
    Q_PROPERTY(QColor greenTint READ greenTint CONSTANT)
    Q_PROPERTY(QColor blueTint READ blueTint CONSTANT)
    Q_PROPERTY(QColor goodGlow READ goodGlow CONSTANT)
    Q_PROPERTY(QColor normalGlow READ normalGlow CONSTANT)
    Q_PROPERTY(QColor badGlow READ badGlow CONSTANT)
    Q_PROPERTY(QColor dimmedDay READ dimmedDay CONSTANT)
    Q_PROPERTY(QColor softShadow READ softShadow CONSTANT)
    Q_PROPERTY(QColor segmentShadow READ segmentShadow CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor selectedSegment READ selectedSegment CONSTANT)
    Q_PROPERTY(QColor rimHighlight READ rimHighlight CONSTANT)
    Q_PROPERTY(QColor textSelection READ textSelection CONSTANT)
    Q_PROPERTY(QColor expiringBadge READ expiringBadge CONSTANT)
    Q_PROPERTY(QColor shimmerBase READ shimmerBase CONSTANT)
    Q_PROPERTY(QColor shimmerHighlight READ shimmerHighlight CONSTANT)

public:
    // QML creates the singleton itself, so the constructor must stay callable without arguments,
    // which is why the parent has a default. C++ code needs no instance for the getters, as they
    // are static, but it does need one for `alpha`.
    explicit ThemePalette(QObject *parent = nullptr);

    // `base` at an opacity (0..1), as Qt.rgba on its channels gives it. Theme's token groups call
    // this rather than Theme's own function, which they cannot reach from their component scope.
    Q_INVOKABLE QColor alpha(const QColor &base, qreal opacity) const;

    // The getters from here on share one pattern: the constant goes through QColor::fromRgba, and
    // a new QColor is returned by value on each read. Their properties are marked CONSTANT, which
    // promises QML that the value stays the same for the life of the object, so bindings do not
    // watch it. A getter that began to depend on a setting would leave those bindings on the old
    // colour.
    [[nodiscard]] static QColor white() { return QColor::fromRgba(app::palette::white); }
    [[nodiscard]] static QColor black() { return QColor::fromRgba(app::palette::black); }
    // fromRgba matters for colours like this one: QColor::fromRgb would ignore the alpha byte and
    // return a fully opaque colour. Opaque colours would look the same either way, so such a slip
    // would show only in translucent ones.
    [[nodiscard]] static QColor transparent() { return QColor::fromRgba(app::palette::transparent); }
    [[nodiscard]] static QColor ink() { return QColor::fromRgba(app::palette::ink); }
    [[nodiscard]] static QColor graphite() { return QColor::fromRgba(app::palette::graphite); }
    [[nodiscard]] static QColor slate() { return QColor::fromRgba(app::palette::slate); }
    [[nodiscard]] static QColor steel() { return QColor::fromRgba(app::palette::steel); }
    [[nodiscard]] static QColor charcoal() { return QColor::fromRgba(app::palette::charcoal); }
    [[nodiscard]] static QColor gunmetal() { return QColor::fromRgba(app::palette::gunmetal); }
    [[nodiscard]] static QColor onyx() { return QColor::fromRgba(app::palette::onyx); }
    [[nodiscard]] static QColor nearBlack() { return QColor::fromRgba(app::palette::nearBlack); }
    [[nodiscard]] static QColor silver() { return QColor::fromRgba(app::palette::silver); }
    [[nodiscard]] static QColor grey() { return QColor::fromRgba(app::palette::grey); }
    [[nodiscard]] static QColor dimGrey() { return QColor::fromRgba(app::palette::dimGrey); }
    [[nodiscard]] static QColor mutedSlate() { return QColor::fromRgba(app::palette::mutedSlate); }
    // The theme tests hold the debug token of the same name to exactly #FF323232.
    [[nodiscard]] static QColor mockPanel() { return QColor::fromRgba(app::palette::mockPanel); }
    [[nodiscard]] static QColor red() { return QColor::fromRgba(app::palette::red); }
    [[nodiscard]] static QColor alertRed() { return QColor::fromRgba(app::palette::alertRed); }
    [[nodiscard]] static QColor green() { return QColor::fromRgba(app::palette::green); }
    [[nodiscard]] static QColor mint() { return QColor::fromRgba(app::palette::mint); }
    [[nodiscard]] static QColor amber() { return QColor::fromRgba(app::palette::amber); }
    [[nodiscard]] static QColor yellow() { return QColor::fromRgba(app::palette::yellow); }
    [[nodiscard]] static QColor blue() { return QColor::fromRgba(app::palette::blue); }
    [[nodiscard]] static QColor cream() { return QColor::fromRgba(app::palette::cream); }
    [[nodiscard]] static QColor teal() { return QColor::fromRgba(app::palette::teal); }
    [[nodiscard]] static QColor errorRed() { return QColor::fromRgba(app::palette::errorRed); }
    [[nodiscard]] static QColor errorPink() { return QColor::fromRgba(app::palette::errorPink); }
    [[nodiscard]] static QColor amberCore() { return QColor::fromRgba(app::palette::amberCore); }
    [[nodiscard]] static QColor amberEdge() { return QColor::fromRgba(app::palette::amberEdge); }
    [[nodiscard]] static QColor amberShadow() { return QColor::fromRgba(app::palette::amberShadow); }
    [[nodiscard]] static QColor redCore() { return QColor::fromRgba(app::palette::redCore); }
    [[nodiscard]] static QColor redEdge() { return QColor::fromRgba(app::palette::redEdge); }
    [[nodiscard]] static QColor redShadow() { return QColor::fromRgba(app::palette::redShadow); }
    [[nodiscard]] static QColor greenCore() { return QColor::fromRgba(app::palette::greenCore); }
    [[nodiscard]] static QColor greenEdge() { return QColor::fromRgba(app::palette::greenEdge); }
    // The shadowAndGradient token of the same name is tested as the opaque 0xFFCC3232, while the
    // progress tokens goodGlow and badGlow are tested with an alpha of 0x66.
    [[nodiscard]] static QColor redGlow() { return QColor::fromRgba(app::palette::redGlow); }
    [[nodiscard]] static QColor goodStart() { return QColor::fromRgba(app::palette::goodStart); }
    [[nodiscard]] static QColor goodEnd() { return QColor::fromRgba(app::palette::goodEnd); }
    // A separate constant from `goodGlow` further down. Nothing in this class derives one from the
    // other, so a changed base does not carry over here; the same goes for `normalGlowBase` and
    // `normalGlow`.
    [[nodiscard]] static QColor goodGlowBase() { return QColor::fromRgba(app::palette::goodGlowBase); }
    [[nodiscard]] static QColor normalStart() { return QColor::fromRgba(app::palette::normalStart); }
    [[nodiscard]] static QColor normalEnd() { return QColor::fromRgba(app::palette::normalEnd); }
    [[nodiscard]] static QColor normalGlowBase() { return QColor::fromRgba(app::palette::normalGlowBase); }
    [[nodiscard]] static QColor badStart() { return QColor::fromRgba(app::palette::badStart); }
    [[nodiscard]] static QColor badEnd() { return QColor::fromRgba(app::palette::badEnd); }
    [[nodiscard]] static QColor wellDarkTop() { return QColor::fromRgba(app::palette::wellDarkTop); }
    [[nodiscard]] static QColor wellLightBottom() { return QColor::fromRgba(app::palette::wellLightBottom); }
    // The radio token of the same name is tested to be exactly #FF0D0D0F.
    [[nodiscard]] static QColor wellDarkBottom() { return QColor::fromRgba(app::palette::wellDarkBottom); }
    [[nodiscard]] static QColor rimShadeGreen() { return QColor::fromRgba(app::palette::rimShadeGreen); }
    [[nodiscard]] static QColor rimShadeRed() { return QColor::fromRgba(app::palette::rimShadeRed); }
    // The names rimShadeAmber, neutralRim and discBottom also occur as connectButton tokens, which
    // the theme tests hold to #FF735926, #FF2B2F38 and #FF0B0D11.
    [[nodiscard]] static QColor rimShadeAmber() { return QColor::fromRgba(app::palette::rimShadeAmber); }
    [[nodiscard]] static QColor neutralRim() { return QColor::fromRgba(app::palette::neutralRim); }
    [[nodiscard]] static QColor bevelLight() { return QColor::fromRgba(app::palette::bevelLight); }
    [[nodiscard]] static QColor bevelDark() { return QColor::fromRgba(app::palette::bevelDark); }
    [[nodiscard]] static QColor discTop() { return QColor::fromRgba(app::palette::discTop); }
    [[nodiscard]] static QColor discBottom() { return QColor::fromRgba(app::palette::discBottom); }
    [[nodiscard]] static QColor disabledRimBase() { return QColor::fromRgba(app::palette::disabledRimBase); }
    [[nodiscard]] static QColor dropShadowBase() { return QColor::fromRgba(app::palette::dropShadowBase); }
    // The alpha of a tint is whatever byte its constant packs. It is fixed here, whereas `alpha`
    // takes the opacity as a fraction from its caller and replaces the alpha of the base. Passing
    // a tint to `alpha` therefore gives a colour at the new opacity, not a tint of a tint.
    [[nodiscard]] static QColor redTint() { return QColor::fromRgba(app::palette::redTint); }
    [[nodiscard]] static QColor amberTint() { return QColor::fromRgba(app::palette::amberTint); }
    [[nodiscard]] static QColor greenTint() { return QColor::fromRgba(app::palette::greenTint); }
    [[nodiscard]] static QColor blueTint() { return QColor::fromRgba(app::palette::blueTint); }
    // The progress token of the same name is tested as 0x6622DE1E, whose alpha of 102 out of 255
    // is an opacity of 0.4.
    [[nodiscard]] static QColor goodGlow() { return QColor::fromRgba(app::palette::goodGlow); }
    [[nodiscard]] static QColor normalGlow() { return QColor::fromRgba(app::palette::normalGlow); }
    [[nodiscard]] static QColor badGlow() { return QColor::fromRgba(app::palette::badGlow); }
    // The calendar token of the same name is tested as 0x33FFFFFF, white at 51 out of 255, or 0.2.
    [[nodiscard]] static QColor dimmedDay() { return QColor::fromRgba(app::palette::dimmedDay); }
    [[nodiscard]] static QColor softShadow() { return QColor::fromRgba(app::palette::softShadow); }
    [[nodiscard]] static QColor segmentShadow() { return QColor::fromRgba(app::palette::segmentShadow); }
    [[nodiscard]] static QColor scrim() { return QColor::fromRgba(app::palette::scrim); }
    // The effect token of the same name is compared with #1AFFFFFF in 16-bit channels. A packed
    // alpha of 0x1A becomes 26 × 257 = 6682, but `alpha(white, 0.1)` stores about 6554. The two
    // look alike in 8 bits and still compare as different, so a packed constant cannot simply be
    // swapped for a call to `alpha`.
    [[nodiscard]] static QColor selectedSegment() { return QColor::fromRgba(app::palette::selectedSegment); }
    [[nodiscard]] static QColor rimHighlight() { return QColor::fromRgba(app::palette::rimHighlight); }
    [[nodiscard]] static QColor textSelection() { return QColor::fromRgba(app::palette::textSelection); }
    // Here the two ways would agree: the background token of this name is tested as #33E23A3A, and
    // 51 × 257 and 0.2 × 65535 are both 13107.
    [[nodiscard]] static QColor expiringBadge() { return QColor::fromRgba(app::palette::expiringBadge); }
    [[nodiscard]] static QColor shimmerBase() { return QColor::fromRgba(app::palette::shimmerBase); }
    // The effect token of the same name is tested as #E61E2127. Its alpha of 230 becomes 59110 in
    // 16 bits, while an opacity of 0.9 would be stored as about 58982.
    [[nodiscard]] static QColor shimmerHighlight() { return QColor::fromRgba(app::palette::shimmerHighlight); }
};

} // namespace tervane::controls
