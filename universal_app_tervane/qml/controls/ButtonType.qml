pragma Singleton
import QtQuick

// The colour variants of a push button.
QtObject {
    readonly property int primary: 0
    readonly property int secondary: 1
    readonly property int tertiary: 2
    readonly property int quaternary: 3
    readonly property int destructive: 4
    readonly property int disable: 5
    readonly property int loading: 6
    readonly property int green: 7
}
