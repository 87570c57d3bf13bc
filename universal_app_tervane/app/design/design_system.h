#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

class QObject;
class QQmlEngine;

namespace tervane::shared {
class LocalizationService;
}

namespace tervane::app {

// The one definition of every colour the client draws with (#AARRGGBB). The controls' Theme
// names them by role (it reads them through the ThemePalette singleton), and the C++ formatters
// and windows read them here, so a colour changes in one place.
namespace palette {

// A colour with its alpha replaced (0..255).
[[nodiscard]] constexpr QRgb withAlpha(QRgb colour, int alpha)
{
    return (colour & 0x00FFFFFFu) | (QRgb(alpha) << 24);
}

// Neutrals
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb transparent = 0x00000000;
inline constexpr QRgb ink = 0xFF0F1218;
inline constexpr QRgb graphite = 0xFF1E2127;
inline constexpr QRgb slate = 0xFF333842;
inline constexpr QRgb steel = 0xFF34373D;
inline constexpr QRgb charcoal = 0xFF2A2C30;
inline constexpr QRgb gunmetal = 0xFF2B2E36;
inline constexpr QRgb onyx = 0xFF27292F;
inline constexpr QRgb nearBlack = 0xFF121212;
inline constexpr QRgb silver = 0xFFCBCBCB;
inline constexpr QRgb grey = 0xFF636363;
inline constexpr QRgb dimGrey = 0xFF4F4F4F;
inline constexpr QRgb mutedSlate = 0xFF5C626D;
inline constexpr QRgb mockPanel = 0xFF323232;
// Hues
inline constexpr QRgb red = 0xFFEC3641;
inline constexpr QRgb alertRed = 0xFFE23A3A;
inline constexpr QRgb green = 0xFF61C67B;
inline constexpr QRgb mint = 0xFF6FCF97;
inline constexpr QRgb amber = 0xFFF6BA40;
inline constexpr QRgb yellow = 0xFFFAC637;
inline constexpr QRgb blue = 0xFF236BF6;
inline constexpr QRgb cream = 0xFFFFF1CC;
inline constexpr QRgb teal = 0xFF03DAC6;
inline constexpr QRgb errorRed = 0xFFB00020;
inline constexpr QRgb errorPink = 0xFFCF6679;
// Status dot and glow of the connect button
inline constexpr QRgb amberCore = 0xFFFFB800;
inline constexpr QRgb amberEdge = 0xFFDEB41E;
inline constexpr QRgb amberShadow = 0xFFDEA81E;
inline constexpr QRgb redCore = 0xFFFB3B3B;
inline constexpr QRgb redEdge = 0xFFFF3F3F;
inline constexpr QRgb redShadow = 0xFFDE1E1E;
inline constexpr QRgb greenCore = 0xFF9BFF00;
inline constexpr QRgb greenEdge = 0xFF93DE1E;
inline constexpr QRgb redGlow = 0xFFCC3232;
// Linear progress bar
inline constexpr QRgb goodStart = 0xFF2EE735;
inline constexpr QRgb goodEnd = 0xFF45CC42;
inline constexpr QRgb goodGlowBase = 0xFF22DE1E;
inline constexpr QRgb normalStart = 0xFFCE8415;
inline constexpr QRgb normalEnd = 0xFFCF871A;
inline constexpr QRgb normalGlowBase = 0xFFDE911E;
inline constexpr QRgb badStart = 0xFFE72E2E;
inline constexpr QRgb badEnd = 0xFFBC3333;
// Shading of the radio mark and the connect button
inline constexpr QRgb wellDarkTop = 0xFF1B1E22;
inline constexpr QRgb wellLightBottom = 0xFF1A1C1F;
inline constexpr QRgb wellDarkBottom = 0xFF0D0D0F;
inline constexpr QRgb rimShadeGreen = 0xFF557326;
inline constexpr QRgb rimShadeRed = 0xFF732626;
inline constexpr QRgb rimShadeAmber = 0xFF735926;
inline constexpr QRgb neutralRim = 0xFF2B2F38;
inline constexpr QRgb bevelLight = 0xFF212121;
inline constexpr QRgb bevelDark = 0xFF0C0C0C;
inline constexpr QRgb discTop = 0xFF171B24;
inline constexpr QRgb discBottom = 0xFF0B0D11;
inline constexpr QRgb disabledRimBase = 0xFF07080B;
inline constexpr QRgb dropShadowBase = 0xFF050505;
// Fixed translucent shades
inline constexpr QRgb redTint = withAlpha(red, 0x1A);
inline constexpr QRgb amberTint = withAlpha(amber, 0x1A);
inline constexpr QRgb greenTint = withAlpha(green, 0x1A);
inline constexpr QRgb blueTint = withAlpha(blue, 0x1A);
inline constexpr QRgb goodGlow = withAlpha(goodGlowBase, 0x66);
inline constexpr QRgb normalGlow = withAlpha(normalGlowBase, 0x66);
inline constexpr QRgb badGlow = withAlpha(redShadow, 0x66);
inline constexpr QRgb dimmedDay = withAlpha(white, 0x33);
inline constexpr QRgb softShadow = withAlpha(black, 0x1A);
inline constexpr QRgb segmentShadow = withAlpha(black, 0x66);
inline constexpr QRgb scrim = withAlpha(black, 0x99);
inline constexpr QRgb selectedSegment = withAlpha(white, 0x1A);
inline constexpr QRgb rimHighlight = withAlpha(white, 0x66);
inline constexpr QRgb textSelection = withAlpha(silver, 0x80);
inline constexpr QRgb expiringBadge = withAlpha(alertRed, 0x33);
inline constexpr QRgb shimmerBase = withAlpha(graphite, 0x66);
inline constexpr QRgb shimmerHighlight = withAlpha(graphite, 0xE6);

} // namespace palette

// Makes the controls module usable in an engine: registers the packaged fonts (once per
// process), lets the engine find the modules compiled into the program, and installs the image
// provider that the controls draw pictures with. When a localisation service is given, the
// controls' built-in texts follow its language. Call before loading any QML; then set the form
// factor with setDesignSystemFormFactor when it is not the desktop.
void registerDesignSystem(QQmlEngine &engine, shared::LocalizationService *localization = nullptr);

// Registers the packaged font files; returns the families they hold. Later calls do nothing more.
QStringList registerDesignSystemFonts();

// Sets the form factor the controls draw for.
void setDesignSystemFormFactor(QQmlEngine &engine, bool isDesktop);

// Sets the language ("ru" or "en") of the controls' built-in texts in that engine.
void setDesignSystemLanguage(QQmlEngine &engine, const QString &language);

} // namespace tervane::app
