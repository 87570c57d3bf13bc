pragma Singleton
import QtQuick

// The one palette and the named text styles of the client. There is one palette: the light and
// the dark entry are the same object, so the client looks the same in either brightness. Colours
// are #AARRGGBB; "X at opacity p" is X with alpha round(p * 255). QML reads a name "onX" as a
// signal handler, so the tokens onAccent, onLight, onRangeEnd, onPrimary, ... are colorOnX here.
QtObject {
    id: root

    readonly property string sansFamily: "Source Sans 3"
    readonly property string ralewayFamily: "Raleway"

    // Both brightness entries give this object.
    readonly property QtObject lightTheme: root
    readonly property QtObject darkTheme: root
    function getTheme(isDark: bool): QtObject {
        return isDark ? root.darkTheme : root.lightTheme
    }

    readonly property QtObject background: QtObject {
        readonly property color page: "#FF0F1218"
        readonly property color card: "#FF1E2127"
        readonly property color raised: "#FF333842"
        readonly property color tagRed: "#1AEC3641"
        readonly property color tagOrange: "#1AF6BA40"
        readonly property color tagGreen: "#1A61C67B"
        readonly property color tagBlue: "#1A236BF6"
        readonly property color white: "#FFFFFFFF"
        readonly property color black: "#FF000000"
        readonly property color accent: "#FFFAC637"
        readonly property color success: "#FF6FCF97"
        readonly property color alert: "#FFE23A3A"
        readonly property color control: "#FF34373D"
        readonly property color controlDim: "#FF2A2C30"
    }

    readonly property QtObject foreground: QtObject {
        readonly property color primary: "#FFFFFFFF"
        readonly property color inverse: "#FF000000"
        readonly property color secondary: "#FFCBCBCB"
        readonly property color red: "#FFEC3641"
        readonly property color green: "#FF61C67B"
        readonly property color amber: "#FFF6BA40"
        readonly property color tagRed: "#FFEC3641"
        readonly property color tagOrange: "#FFF6BA40"
        readonly property color tagGreen: "#FF61C67B"
        readonly property color tagBlue: "#FF236BF6"
        readonly property color accent: "#FFFAC637"
        readonly property color muted: "#FF5C626D"
        readonly property color tertiary: "#FF4F4F4F"
        readonly property color disabled: "#FF636363"
        readonly property color colorOnLight: "#FF0F1218"
        readonly property color alert: "#FFE23A3A"
    }

    readonly property QtObject icon: QtObject {
        readonly property color primary: "#FFFFFFFF"
        readonly property color secondary: "#FFCBCBCB"
        readonly property color accent: "#FFFAC637"
        readonly property color green: "#FF61C67B"
        readonly property color amber: "#FFF6BA40"
        readonly property color muted: "#FF4F4F4F"
    }

    readonly property ButtonColorScheme primaryButton: ButtonColorScheme {
        background: "#FFFAC637"
        foreground: "#FF000000"
    }
    readonly property ButtonColorScheme secondaryButton: ButtonColorScheme {
        background: "#FF1E2127"
        foreground: "#FFFFFFFF"
    }
    readonly property ButtonColorScheme destructiveButton: ButtonColorScheme {
        background: "#FF1E2127"
        foreground: "#FFEC3641"
    }
    readonly property ButtonColorScheme disabledButton: ButtonColorScheme {
        background: "#FFCBCBCB"
        foreground: "#FF636363"
    }
    readonly property ButtonColorScheme tertiaryButton: ButtonColorScheme {
        background: "#00000000"
        foreground: "#FFFFFFFF"
    }
    readonly property ButtonColorScheme quaternaryButton: ButtonColorScheme {
        background: "#FF1E2127"
        foreground: "#FFFAC637"
    }

    readonly property QtObject input: QtObject {
        readonly property color fill: "#FF1E2127"
        readonly property color fillAlt: "#FF2B2E36"
        readonly property color border: "#FF333842"
        readonly property color segmentBorder: "#FF27292F"
        readonly property color text: "#FFFFFFFF"
        readonly property color error: "#FFEC3641"
        readonly property color hint: "#FFCBCBCB"
        readonly property color label: "#FFFFFFFF"
        readonly property color cursor: "#FFFAC637"
        readonly property color accent: "#FFFAC637"
        readonly property color accentAlt: "#FFFAC637"
        readonly property color colorOnAccent: "#FF000000"
    }

    readonly property QtObject navigation: QtObject {
        readonly property color active: "#FFFAC637"
        readonly property color inactive: "#FFFFFFFF"
        readonly property color inactiveAlt: "#FFFFFFFF"
    }

    readonly property QtObject calendar: QtObject {
        readonly property color rangeFill: "#FFFFF1CC"
        readonly property color rangeEnd: "#FFFAC637"
        readonly property color colorOnRangeEnd: "#FF000000"
        readonly property color dimmedDay: "#33FFFFFF"
    }

    // Status dot of the current proxy and glow of the connect button: green for "on", amber for
    // "disabled", red for "off" and "pending".
    readonly property QtObject shadowAndGradient: QtObject {
        readonly property color amberCore: "#FFFFB800"
        readonly property color amberEdge: "#FFDEB41E"
        readonly property color amberShadow: "#FFDEA81E"
        readonly property color redCore: "#FFFB3B3B"
        readonly property color redEdge: "#FFFF3F3F"
        readonly property color redShadow: "#FFDE1E1E"
        readonly property color greenCore: "#FF9BFF00"
        readonly property color greenEdge: "#FF93DE1E"
        readonly property color greenShadow: "#FF93DE1E"
        readonly property color greenGlow: "#FFFFFFFF"
        readonly property color amberGlow: "#FFFAC637"
        readonly property color redGlow: "#FFCC3232"
    }

    // Gradient start, gradient end and glow of the linear progress bar per state.
    readonly property QtObject progress: QtObject {
        readonly property color goodStart: "#FF2EE735"
        readonly property color goodEnd: "#FF45CC42"
        readonly property color goodGlow: "#6622DE1E"
        readonly property color normalStart: "#FFCE8415"
        readonly property color normalEnd: "#FFCF871A"
        readonly property color normalGlow: "#66DE911E"
        readonly property color badStart: "#FFE72E2E"
        readonly property color badEnd: "#FFBC3333"
        readonly property color badGlow: "#66DE1E1E"
    }

    // Sizes by form factor; both rows are equal and the styles are built from the desktop row.
    readonly property QtObject _sizes: QtObject {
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

    // The 45 named styles. A "15 px" line height is the multiple 15 / size.
    readonly property QtObject text: QtObject {
        readonly property TextStyle tight50Bold: TextStyle { family: root.sansFamily; size: root._sizes.text50; weight: 700; height: 1.0 }
        readonly property TextStyle tight40SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text40; weight: 600; height: 1.0 }
        readonly property TextStyle tight25Bold: TextStyle { family: root.sansFamily; size: root._sizes.text25; weight: 700; height: 1.0 }
        readonly property TextStyle tight24Bold: TextStyle { family: root.sansFamily; size: root._sizes.text24; weight: 700; height: 15 / root._sizes.text24 }
        readonly property TextStyle tight20SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text20; weight: 600; height: 1.0 }
        readonly property TextStyle tight22SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text22; weight: 600; height: 15 / root._sizes.text22 }
        readonly property TextStyle tight18Bold: TextStyle { family: root.sansFamily; size: root._sizes.text18; weight: 700; height: 15 / root._sizes.text18 }
        readonly property TextStyle tight16Bold: TextStyle { family: root.sansFamily; size: root._sizes.text16; weight: 700; height: 15 / root._sizes.text12 }
        readonly property TextStyle tight16SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text16; weight: 600; height: 15 / root._sizes.text16 }
        readonly property TextStyle tight15SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text15; weight: 600; height: 15 / root._sizes.text15 }
        readonly property TextStyle tight15Regular: TextStyle { family: root.sansFamily; size: root._sizes.text15; weight: 400; height: 15 / root._sizes.text15 }
        readonly property TextStyle tight14SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text14; weight: 600; height: 15 / root._sizes.text14 }
        readonly property TextStyle tight14Regular: TextStyle { family: root.sansFamily; size: root._sizes.text14; weight: 400; height: 15 / root._sizes.text14 }
        readonly property TextStyle tight13SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text13; weight: 600; height: 15 / root._sizes.text13 }
        readonly property TextStyle tight13Regular: TextStyle { family: root.sansFamily; size: root._sizes.text13; weight: 400; height: 15 / root._sizes.text13 }
        readonly property TextStyle tight12SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text12; weight: 600; height: 15 / root._sizes.text12 }
        readonly property TextStyle tight12Regular: TextStyle { family: root.sansFamily; size: root._sizes.text12; weight: 400; height: 15 / root._sizes.text12 }
        readonly property TextStyle tight11Bold: TextStyle { family: root.sansFamily; size: root._sizes.text11; weight: 700; height: 15 / root._sizes.text11 }
        readonly property TextStyle tight11Regular: TextStyle { family: root.sansFamily; size: root._sizes.text11; weight: 400; height: 15 / root._sizes.text11 }
        readonly property TextStyle raleway28ExtraBold: TextStyle { family: root.ralewayFamily; size: root._sizes.text28; weight: 800; height: 1.2 }
        readonly property TextStyle raleway15Bold: TextStyle { family: root.ralewayFamily; size: root._sizes.text15; weight: 700; height: 15 / root._sizes.text15 }
        readonly property TextStyle raleway8ExtraBold: TextStyle { family: root.ralewayFamily; size: root._sizes.text8; weight: 800; height: 1.2 }
        readonly property TextStyle text22SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text22; weight: 600; height: 1.2 }
        readonly property TextStyle dialogTitle22: TextStyle { family: root.sansFamily; size: root._sizes.text22; weight: 600; height: 1.2 }
        readonly property TextStyle text18Black: TextStyle { family: root.sansFamily; size: root._sizes.text18; weight: 900; height: 1.3 }
        readonly property TextStyle text18Bold: TextStyle { family: root.sansFamily; size: root._sizes.text18; weight: 700; height: 1.3 }
        readonly property TextStyle text17Bold: TextStyle { family: root.sansFamily; size: root._sizes.text17; weight: 700; height: 1.3 }
        readonly property TextStyle text16Bold: TextStyle { family: root.sansFamily; size: root._sizes.text16; weight: 700; height: 1.4 }
        readonly property TextStyle text16SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text16; weight: 600; height: 1.4 }
        readonly property TextStyle text16Regular: TextStyle { family: root.sansFamily; size: root._sizes.text16; weight: 400; height: 1.4 }
        readonly property TextStyle text15Bold: TextStyle { family: root.sansFamily; size: root._sizes.text15; weight: 700; height: 1.4 }
        readonly property TextStyle text15Medium: TextStyle { family: root.sansFamily; size: root._sizes.text15; weight: 500; height: 1.4 }
        readonly property TextStyle text15Regular: TextStyle { family: root.sansFamily; size: root._sizes.text15; weight: 400; height: 1.4 }
        readonly property TextStyle text14Bold: TextStyle { family: root.sansFamily; size: root._sizes.text14; weight: 700; height: 1.4 }
        readonly property TextStyle text14MediumTight: TextStyle { family: root.sansFamily; size: root._sizes.text14; weight: 500; height: 1.0 }
        readonly property TextStyle text14Medium: TextStyle { family: root.sansFamily; size: root._sizes.text14; weight: 500; height: 1.4 }
        readonly property TextStyle text14Regular: TextStyle { family: root.sansFamily; size: root._sizes.text14; weight: 400; height: 1.4 }
        readonly property TextStyle text13Bold: TextStyle { family: root.sansFamily; size: root._sizes.text13; weight: 700; height: 1.4 }
        readonly property TextStyle text13SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text13; weight: 600; height: 1.4 }
        readonly property TextStyle text13Regular: TextStyle { family: root.sansFamily; size: root._sizes.text13; weight: 400; height: 1.4 }
        readonly property TextStyle text12SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text12; weight: 600; height: 1.4 }
        readonly property TextStyle text12Regular: TextStyle { family: root.sansFamily; size: root._sizes.text12; weight: 400; height: 1.4 }
        readonly property TextStyle text11Bold: TextStyle { family: root.sansFamily; size: root._sizes.text11; weight: 700; height: 1.3 }
        readonly property TextStyle text11SemiBold: TextStyle { family: root.sansFamily; size: root._sizes.text11; weight: 600; height: 1.3 }
        readonly property TextStyle text11Regular: TextStyle { family: root.sansFamily; size: root._sizes.text11; weight: 400; height: 1.3 }
    }

    // The toolkit theme records the root view installs; only the colour roles differ.
    readonly property QtObject toolkitLight: QtObject {
        readonly property bool isDark: false
        readonly property color scaffoldBackground: "#FF0F1218"
        readonly property color divider: "#FF1E2127"
        readonly property color dialogBackground: "#FF1E2127"
        readonly property color appBarBackground: "#FF0F1218"
        readonly property color appBarShadow: "#1A000000"
        readonly property color textSelection: "#80CBCBCB"
        readonly property color selectionHandle: "#FF333842"
        readonly property color primary: "#FF0F1218"
        readonly property color colorOnPrimary: "#FFFFFFFF"
        readonly property color secondary: "#FF03DAC6"
        readonly property color colorOnSecondary: "#FF1E2127"
        readonly property color error: "#FFB00020"
        readonly property color colorOnError: "#FFFFFFFF"
        readonly property color surface: "#FFFFFFFF"
        readonly property color colorOnSurface: "#FF000000"
        readonly property color backgroundColor: "#FFFFFFFF"
        readonly property color colorOnBackground: "#FF000000"
    }
    readonly property QtObject toolkitDark: QtObject {
        readonly property bool isDark: true
        readonly property color scaffoldBackground: "#FF0F1218"
        readonly property color divider: "#FF1E2127"
        readonly property color dialogBackground: "#FF1E2127"
        readonly property color appBarBackground: "#FF0F1218"
        readonly property color appBarShadow: "#1A000000"
        readonly property color textSelection: "#80CBCBCB"
        readonly property color selectionHandle: "#FF333842"
        readonly property color primary: "#FF0F1218"
        readonly property color colorOnPrimary: "#FF000000"
        readonly property color secondary: "#FF03DAC6"
        readonly property color colorOnSecondary: "#FF1E2127"
        readonly property color error: "#FFCF6679"
        readonly property color colorOnError: "#FF000000"
        readonly property color surface: "#FF121212"
        readonly property color colorOnSurface: "#FFFFFFFF"
        readonly property color backgroundColor: "#FF121212"
        readonly property color colorOnBackground: "#FFFFFFFF"
    }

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
