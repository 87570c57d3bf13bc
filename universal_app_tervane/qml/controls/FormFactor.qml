pragma Singleton
import QtQuick

// The form factor fixed at start-up; the program sets it before the first view is built.
QtObject {
    property bool isDesktop: true
    readonly property bool isPhone: !isDesktop
}
