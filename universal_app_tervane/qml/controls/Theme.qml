pragma Singleton
import QtQuick
import Tervane.Controls

// The one palette, the spacing and radius scales and the named text styles of the client. There
// is one palette: the light and the dark entry are the same object, so the client looks the same
// in either brightness. The colour values are defined once, in the design system (ThemePalette,
// which the C++ formatters read too); this object names them by role. "X at opacity p" is X with
// alpha round(p * 255). QML reads a name "onX" as a signal handler, so the tokens onAccent,
// onLight, onRangeEnd, onPrimary, ... are colorOnX here.
QtObject {
    id: root

    readonly property color transparent: ThemePalette.transparent

    // A colour at an opacity (0..1): the same value as Qt.rgba on its channels.
    function alpha(base: color, opacity: real): color {
        return ThemePalette.alpha(base, opacity)
    }

    readonly property string sansFamily: root.text.sansFamily
    readonly property string ralewayFamily: root.text.ralewayFamily

    // Both brightness entries give this object.
    readonly property QtObject lightTheme: root
    readonly property QtObject darkTheme: root
    function getTheme(isDark: bool): QtObject {
        return isDark ? root.darkTheme : root.lightTheme
    }

    component BackgroundTokens: QtObject {
        readonly property color page: ThemePalette.ink
        readonly property color card: ThemePalette.graphite
        readonly property color raised: ThemePalette.slate
        readonly property color tagRed: ThemePalette.redTint
        readonly property color tagOrange: ThemePalette.amberTint
        readonly property color tagGreen: ThemePalette.greenTint
        readonly property color tagBlue: ThemePalette.blueTint
        readonly property color white: ThemePalette.white
        readonly property color black: ThemePalette.black
        readonly property color accent: ThemePalette.yellow
        readonly property color success: ThemePalette.mint
        readonly property color alert: ThemePalette.alertRed
        readonly property color control: ThemePalette.steel
        readonly property color controlDim: ThemePalette.charcoal
        readonly property color accentTint: ThemePalette.alpha(ThemePalette.yellow, 0.1)
        readonly property color accentGlow: ThemePalette.alpha(ThemePalette.yellow, 0.4)
        readonly property color expiringBadge: ThemePalette.expiringBadge
    }
    readonly property BackgroundTokens background: BackgroundTokens {}

    // Translucent surfaces laid over the page (panels, rows, the bottom bar) and their states.
    component GlassTokens: QtObject {
        readonly property color fill: ThemePalette.alpha(ThemePalette.white, 0.06)
        readonly property color highlight: ThemePalette.alpha(ThemePalette.white, 0.1)
        readonly property color selected: ThemePalette.alpha(ThemePalette.white, 0.2)
        readonly property color disabledText: ThemePalette.alpha(ThemePalette.white, 0.4)
        readonly property color darkBorder: ThemePalette.alpha(ThemePalette.black, 0.25)
    }
    readonly property GlassTokens glass: GlassTokens {}

    // What dims the screen under a sheet or a dialog.
    component OverlayTokens: QtObject {
        readonly property color barrier: ThemePalette.scrim
        readonly property color dialogBarrier: ThemePalette.alpha(ThemePalette.black, 0.54)
    }
    readonly property OverlayTokens overlay: OverlayTokens {}

    component SnackBarTokens: QtObject {
        readonly property color background: ThemePalette.alpha(ThemePalette.ink, 0.9)
        readonly property color neutralStrip: ThemePalette.alpha(ThemePalette.graphite, 0.9)
    }
    readonly property SnackBarTokens snackBar: SnackBarTokens {}

    component ChatTokens: QtObject {
        readonly property color supportBubble: ThemePalette.alpha(ThemePalette.ink, 0.6)
        readonly property color ownBubble: ThemePalette.alpha(ThemePalette.slate, 0.4)
    }
    readonly property ChatTokens chat: ChatTokens {}

    // Shading the controls paint themselves: canvas shadows (cast by an opaque shape), rims,
    // the shimmer and the segmented buttons.
    component EffectTokens: QtObject {
        readonly property color shadowCaster: ThemePalette.black
        readonly property color softShadow: ThemePalette.softShadow
        readonly property color segmentShadow: ThemePalette.segmentShadow
        readonly property color selectedSegment: ThemePalette.selectedSegment
        readonly property color rimHighlight: ThemePalette.rimHighlight
        readonly property color shimmerBase: ThemePalette.shimmerBase
        readonly property color shimmerHighlight: ThemePalette.shimmerHighlight
    }
    readonly property EffectTokens effect: EffectTokens {}

    // The radio mark's well when unselected, on a lighter or a darker row.
    component RadioTokens: QtObject {
        readonly property color wellLightTop: ThemePalette.graphite
        readonly property color wellLightBottom: ThemePalette.wellLightBottom
        readonly property color wellDarkTop: ThemePalette.wellDarkTop
        readonly property color wellDarkBottom: ThemePalette.wellDarkBottom
    }
    readonly property RadioTokens radio: RadioTokens {}

    // The connect button's disc: bevel, rim per state and drop shadow.
    component ConnectButtonTokens: QtObject {
        readonly property color rimShadeGreen: ThemePalette.rimShadeGreen
        readonly property color rimShadeRed: ThemePalette.rimShadeRed
        readonly property color rimShadeAmber: ThemePalette.rimShadeAmber
        readonly property color neutralRim: ThemePalette.neutralRim
        readonly property color disabledRim: ThemePalette.alpha(ThemePalette.disabledRimBase, 0.9)
        readonly property color bevelLight: ThemePalette.bevelLight
        readonly property color bevelDark: ThemePalette.bevelDark
        readonly property color discTop: ThemePalette.discTop
        readonly property color discBottom: ThemePalette.discBottom
        readonly property color dropShadow: ThemePalette.alpha(ThemePalette.dropShadowBase, 0.67)
    }
    readonly property ConnectButtonTokens connectButton: ConnectButtonTokens {}

    // The developer screens' own controls.
    component DebugTokens: QtObject {
        // Kept as the fraction it was drawn with (no 8-bit palette entry has this exact value).
        readonly property color activeButton: Qt.rgba(1, 0.596, 0, 0.9)
        readonly property color inactiveButton: ThemePalette.alpha(ThemePalette.black, 0.75)
        readonly property color buttonBorder: ThemePalette.alpha(ThemePalette.white, 0.24)
        readonly property color switchBorder: ThemePalette.alpha(ThemePalette.white, 0.2)
        readonly property color mockPanel: ThemePalette.mockPanel
    }
    readonly property DebugTokens debug: DebugTokens {}

    component ForegroundTokens: QtObject {
        readonly property color primary: ThemePalette.white
        readonly property color inverse: ThemePalette.black
        readonly property color secondary: ThemePalette.silver
        readonly property color red: ThemePalette.red
        readonly property color green: ThemePalette.green
        readonly property color amber: ThemePalette.amber
        readonly property color tagRed: ThemePalette.red
        readonly property color tagOrange: ThemePalette.amber
        readonly property color tagGreen: ThemePalette.green
        readonly property color tagBlue: ThemePalette.blue
        readonly property color accent: ThemePalette.yellow
        readonly property color muted: ThemePalette.mutedSlate
        readonly property color tertiary: ThemePalette.dimGrey
        readonly property color disabled: ThemePalette.grey
        readonly property color colorOnLight: ThemePalette.ink
        readonly property color alert: ThemePalette.alertRed
    }
    readonly property ForegroundTokens foreground: ForegroundTokens {}

    component IconTokens: QtObject {
        readonly property color primary: ThemePalette.white
        readonly property color secondary: ThemePalette.silver
        readonly property color accent: ThemePalette.yellow
        readonly property color green: ThemePalette.green
        readonly property color amber: ThemePalette.amber
        readonly property color muted: ThemePalette.dimGrey
    }
    readonly property IconTokens icon: IconTokens {}

    readonly property ButtonColorScheme primaryButton: ButtonColorScheme {
        background: ThemePalette.yellow
        foreground: ThemePalette.black
    }
    readonly property ButtonColorScheme secondaryButton: ButtonColorScheme {
        background: ThemePalette.graphite
        foreground: ThemePalette.white
    }
    readonly property ButtonColorScheme destructiveButton: ButtonColorScheme {
        background: ThemePalette.graphite
        foreground: ThemePalette.red
    }
    readonly property ButtonColorScheme disabledButton: ButtonColorScheme {
        background: ThemePalette.silver
        foreground: ThemePalette.grey
    }
    readonly property ButtonColorScheme tertiaryButton: ButtonColorScheme {
        background: ThemePalette.transparent
        foreground: ThemePalette.white
    }
    readonly property ButtonColorScheme quaternaryButton: ButtonColorScheme {
        background: ThemePalette.graphite
        foreground: ThemePalette.yellow
    }

    component InputTokens: QtObject {
        readonly property color fill: ThemePalette.graphite
        readonly property color fillAlt: ThemePalette.gunmetal
        readonly property color border: ThemePalette.slate
        readonly property color segmentBorder: ThemePalette.onyx
        readonly property color text: ThemePalette.white
        readonly property color error: ThemePalette.red
        readonly property color hint: ThemePalette.silver
        readonly property color label: ThemePalette.white
        readonly property color cursor: ThemePalette.yellow
        readonly property color accent: ThemePalette.yellow
        readonly property color accentAlt: ThemePalette.yellow
        readonly property color colorOnAccent: ThemePalette.black
        readonly property color selection: ThemePalette.textSelection
    }
    readonly property InputTokens input: InputTokens {}

    component NavigationTokens: QtObject {
        readonly property color active: ThemePalette.yellow
        readonly property color inactive: ThemePalette.white
        readonly property color inactiveAlt: ThemePalette.white
    }
    readonly property NavigationTokens navigation: NavigationTokens {}

    component CalendarTokens: QtObject {
        readonly property color rangeFill: ThemePalette.cream
        readonly property color rangeEnd: ThemePalette.yellow
        readonly property color colorOnRangeEnd: ThemePalette.black
        readonly property color dimmedDay: ThemePalette.dimmedDay
        readonly property color weekendDay: ThemePalette.alpha(ThemePalette.white, 0.6)
        readonly property color monthCard: ThemePalette.alpha(ThemePalette.white, 0.07)
    }
    readonly property CalendarTokens calendar: CalendarTokens {}

    // Status dot of the current proxy and glow of the connect button: green for "on", amber for
    // "disabled", red for "off" and "pending".
    component ShadowAndGradientTokens: QtObject {
        readonly property color amberCore: ThemePalette.amberCore
        readonly property color amberEdge: ThemePalette.amberEdge
        readonly property color amberShadow: ThemePalette.amberShadow
        readonly property color redCore: ThemePalette.redCore
        readonly property color redEdge: ThemePalette.redEdge
        readonly property color redShadow: ThemePalette.redShadow
        readonly property color greenCore: ThemePalette.greenCore
        readonly property color greenEdge: ThemePalette.greenEdge
        readonly property color greenShadow: ThemePalette.greenEdge
        readonly property color greenGlow: ThemePalette.white
        readonly property color amberGlow: ThemePalette.yellow
        readonly property color redGlow: ThemePalette.redGlow
    }
    readonly property ShadowAndGradientTokens shadowAndGradient: ShadowAndGradientTokens {}

    // Gradient start, gradient end and glow of the linear progress bar per state.
    component ProgressTokens: QtObject {
        readonly property color goodStart: ThemePalette.goodStart
        readonly property color goodEnd: ThemePalette.goodEnd
        readonly property color goodGlow: ThemePalette.goodGlow
        readonly property color normalStart: ThemePalette.normalStart
        readonly property color normalEnd: ThemePalette.normalEnd
        readonly property color normalGlow: ThemePalette.normalGlow
        readonly property color badStart: ThemePalette.badStart
        readonly property color badEnd: ThemePalette.badEnd
        readonly property color badGlow: ThemePalette.badGlow
    }
    readonly property ProgressTokens progress: ProgressTokens {}

    // The spacing scale: gaps, margins and paddings in pixels. A step is named by its size, so a
    // screen reads which step it uses; a step's value changes here only.
    component SpacingTokens: QtObject {
        readonly property int s2: 2
        readonly property int s4: 4
        readonly property int s5: 5
        readonly property int s6: 6
        readonly property int s8: 8
        readonly property int s10: 10
        readonly property int s12: 12
        readonly property int s14: 14
        readonly property int s15: 15
        readonly property int s16: 16
        readonly property int s20: 20
        readonly property int s24: 24
        readonly property int s28: 28
        readonly property int s30: 30
        readonly property int s40: 40
    }
    readonly property SpacingTokens spacing: SpacingTokens {}

    // The corner radii in pixels; pill rounds any height fully.
    component RadiusTokens: QtObject {
        readonly property int r2: 2
        readonly property int r4: 4
        readonly property int r5: 5
        readonly property int r6: 6
        readonly property int r8: 8
        readonly property int r10: 10
        readonly property int r12: 12
        readonly property int r14: 14
        readonly property int r15: 15
        readonly property int r16: 16
        readonly property int r20: 20
        readonly property int r24: 24
        readonly property int r30: 30
        readonly property int r40: 40
        readonly property int pill: 999
    }
    readonly property RadiusTokens radius: RadiusTokens {}

    // Sizes by form factor; both rows are equal and the styles are built from the desktop row.
    component TextSizeTokens: QtObject {
        readonly property int text50: 50
        readonly property int text40: 40
        readonly property int text28: 28
        readonly property int text25: 25
        readonly property int text24: 24
        readonly property int text22: 22
        readonly property int text20: 20
        readonly property int text18: 18
        readonly property int text17: 17
        readonly property int text16: 16
        readonly property int text15: 15
        readonly property int text14: 14
        readonly property int text13: 13
        readonly property int text12: 12
        readonly property int text11: 11
        readonly property int text8: 8
    }

    // The 45 named styles, over the sizes. A "15 px" line height is the multiple 15 / size.
    component TextTokens: TextSizeTokens {
        id: styles

        readonly property string sansFamily: "Source Sans 3"
        readonly property string ralewayFamily: "Raleway"

        readonly property TextStyle tight50Bold: TextStyle { family: styles.sansFamily; size: styles.text50; weight: 700; height: 1.0 }
        readonly property TextStyle tight40SemiBold: TextStyle { family: styles.sansFamily; size: styles.text40; weight: 600; height: 1.0 }
        readonly property TextStyle tight25Bold: TextStyle { family: styles.sansFamily; size: styles.text25; weight: 700; height: 1.0 }
        readonly property TextStyle tight24Bold: TextStyle { family: styles.sansFamily; size: styles.text24; weight: 700; height: 15 / styles.text24 }
        readonly property TextStyle tight20SemiBold: TextStyle { family: styles.sansFamily; size: styles.text20; weight: 600; height: 1.0 }
        readonly property TextStyle tight22SemiBold: TextStyle { family: styles.sansFamily; size: styles.text22; weight: 600; height: 15 / styles.text22 }
        readonly property TextStyle tight18Bold: TextStyle { family: styles.sansFamily; size: styles.text18; weight: 700; height: 15 / styles.text18 }
        readonly property TextStyle tight16Bold: TextStyle { family: styles.sansFamily; size: styles.text16; weight: 700; height: 15 / styles.text12 }
        readonly property TextStyle tight16SemiBold: TextStyle { family: styles.sansFamily; size: styles.text16; weight: 600; height: 15 / styles.text16 }
        readonly property TextStyle tight15SemiBold: TextStyle { family: styles.sansFamily; size: styles.text15; weight: 600; height: 15 / styles.text15 }
        readonly property TextStyle tight15Regular: TextStyle { family: styles.sansFamily; size: styles.text15; weight: 400; height: 15 / styles.text15 }
        readonly property TextStyle tight14SemiBold: TextStyle { family: styles.sansFamily; size: styles.text14; weight: 600; height: 15 / styles.text14 }
        readonly property TextStyle tight14Regular: TextStyle { family: styles.sansFamily; size: styles.text14; weight: 400; height: 15 / styles.text14 }
        readonly property TextStyle tight13SemiBold: TextStyle { family: styles.sansFamily; size: styles.text13; weight: 600; height: 15 / styles.text13 }
        readonly property TextStyle tight13Regular: TextStyle { family: styles.sansFamily; size: styles.text13; weight: 400; height: 15 / styles.text13 }
        readonly property TextStyle tight12SemiBold: TextStyle { family: styles.sansFamily; size: styles.text12; weight: 600; height: 15 / styles.text12 }
        readonly property TextStyle tight12Regular: TextStyle { family: styles.sansFamily; size: styles.text12; weight: 400; height: 15 / styles.text12 }
        readonly property TextStyle tight11Bold: TextStyle { family: styles.sansFamily; size: styles.text11; weight: 700; height: 15 / styles.text11 }
        readonly property TextStyle tight11Regular: TextStyle { family: styles.sansFamily; size: styles.text11; weight: 400; height: 15 / styles.text11 }
        readonly property TextStyle raleway28ExtraBold: TextStyle { family: styles.ralewayFamily; size: styles.text28; weight: 800; height: 1.2 }
        readonly property TextStyle raleway15Bold: TextStyle { family: styles.ralewayFamily; size: styles.text15; weight: 700; height: 15 / styles.text15 }
        readonly property TextStyle raleway8ExtraBold: TextStyle { family: styles.ralewayFamily; size: styles.text8; weight: 800; height: 1.2 }
        readonly property TextStyle text22SemiBold: TextStyle { family: styles.sansFamily; size: styles.text22; weight: 600; height: 1.2 }
        readonly property TextStyle dialogTitle22: TextStyle { family: styles.sansFamily; size: styles.text22; weight: 600; height: 1.2 }
        readonly property TextStyle text18Black: TextStyle { family: styles.sansFamily; size: styles.text18; weight: 900; height: 1.3 }
        readonly property TextStyle text18Bold: TextStyle { family: styles.sansFamily; size: styles.text18; weight: 700; height: 1.3 }
        readonly property TextStyle text17Bold: TextStyle { family: styles.sansFamily; size: styles.text17; weight: 700; height: 1.3 }
        readonly property TextStyle text16Bold: TextStyle { family: styles.sansFamily; size: styles.text16; weight: 700; height: 1.4 }
        readonly property TextStyle text16SemiBold: TextStyle { family: styles.sansFamily; size: styles.text16; weight: 600; height: 1.4 }
        readonly property TextStyle text16Regular: TextStyle { family: styles.sansFamily; size: styles.text16; weight: 400; height: 1.4 }
        readonly property TextStyle text15Bold: TextStyle { family: styles.sansFamily; size: styles.text15; weight: 700; height: 1.4 }
        readonly property TextStyle text15Medium: TextStyle { family: styles.sansFamily; size: styles.text15; weight: 500; height: 1.4 }
        readonly property TextStyle text15Regular: TextStyle { family: styles.sansFamily; size: styles.text15; weight: 400; height: 1.4 }
        readonly property TextStyle text14Bold: TextStyle { family: styles.sansFamily; size: styles.text14; weight: 700; height: 1.4 }
        readonly property TextStyle text14MediumTight: TextStyle { family: styles.sansFamily; size: styles.text14; weight: 500; height: 1.0 }
        readonly property TextStyle text14Medium: TextStyle { family: styles.sansFamily; size: styles.text14; weight: 500; height: 1.4 }
        readonly property TextStyle text14Regular: TextStyle { family: styles.sansFamily; size: styles.text14; weight: 400; height: 1.4 }
        readonly property TextStyle text13Bold: TextStyle { family: styles.sansFamily; size: styles.text13; weight: 700; height: 1.4 }
        readonly property TextStyle text13SemiBold: TextStyle { family: styles.sansFamily; size: styles.text13; weight: 600; height: 1.4 }
        readonly property TextStyle text13Regular: TextStyle { family: styles.sansFamily; size: styles.text13; weight: 400; height: 1.4 }
        readonly property TextStyle text12SemiBold: TextStyle { family: styles.sansFamily; size: styles.text12; weight: 600; height: 1.4 }
        readonly property TextStyle text12Regular: TextStyle { family: styles.sansFamily; size: styles.text12; weight: 400; height: 1.4 }
        readonly property TextStyle text11Bold: TextStyle { family: styles.sansFamily; size: styles.text11; weight: 700; height: 1.3 }
        readonly property TextStyle text11SemiBold: TextStyle { family: styles.sansFamily; size: styles.text11; weight: 600; height: 1.3 }
        readonly property TextStyle text11Regular: TextStyle { family: styles.sansFamily; size: styles.text11; weight: 400; height: 1.3 }
    }
    readonly property TextTokens text: TextTokens {}

    // The toolkit theme records the root view installs; only the colour roles differ.
    component ToolkitLightTokens: QtObject {
        readonly property bool isDark: false
        readonly property color scaffoldBackground: ThemePalette.ink
        readonly property color divider: ThemePalette.graphite
        readonly property color dialogBackground: ThemePalette.graphite
        readonly property color appBarBackground: ThemePalette.ink
        readonly property color appBarShadow: ThemePalette.softShadow
        readonly property color textSelection: ThemePalette.textSelection
        readonly property color selectionHandle: ThemePalette.slate
        readonly property color primary: ThemePalette.ink
        readonly property color colorOnPrimary: ThemePalette.white
        readonly property color secondary: ThemePalette.teal
        readonly property color colorOnSecondary: ThemePalette.graphite
        readonly property color error: ThemePalette.errorRed
        readonly property color colorOnError: ThemePalette.white
        readonly property color surface: ThemePalette.white
        readonly property color colorOnSurface: ThemePalette.black
        readonly property color backgroundColor: ThemePalette.white
        readonly property color colorOnBackground: ThemePalette.black
    }
    readonly property ToolkitLightTokens toolkitLight: ToolkitLightTokens {}
    component ToolkitDarkTokens: QtObject {
        readonly property bool isDark: true
        readonly property color scaffoldBackground: ThemePalette.ink
        readonly property color divider: ThemePalette.graphite
        readonly property color dialogBackground: ThemePalette.graphite
        readonly property color appBarBackground: ThemePalette.ink
        readonly property color appBarShadow: ThemePalette.softShadow
        readonly property color textSelection: ThemePalette.textSelection
        readonly property color selectionHandle: ThemePalette.slate
        readonly property color primary: ThemePalette.ink
        readonly property color colorOnPrimary: ThemePalette.black
        readonly property color secondary: ThemePalette.teal
        readonly property color colorOnSecondary: ThemePalette.graphite
        readonly property color error: ThemePalette.errorPink
        readonly property color colorOnError: ThemePalette.black
        readonly property color surface: ThemePalette.nearBlack
        readonly property color colorOnSurface: ThemePalette.white
        readonly property color backgroundColor: ThemePalette.nearBlack
        readonly property color colorOnBackground: ThemePalette.white
    }
    readonly property ToolkitDarkTokens toolkitDark: ToolkitDarkTokens {}

    // Tag colour names map to a tint and a text colour; any name but red, green and orange is blue.
    function tagBackgroundColor(name: string): color {
        switch (name) {
        case "red": return root.background.tagRed
        case "green": return root.background.tagGreen
        case "orange": return root.background.tagOrange
        default: return root.background.tagBlue
        }
    }
    function tagTextColor(name: string): color {
        switch (name) {
        case "red": return root.foreground.tagRed
        case "green": return root.foreground.tagGreen
        case "orange": return root.foreground.tagOrange
        default: return root.foreground.tagBlue
        }
    }
}
