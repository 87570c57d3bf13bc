import QtQuick

// The colours of one button look. Border, pressed and success are carried but not drawn.
QtObject {
    property color background
    property color foreground
    property color border: "#00000000"
    property color pressed: "#00000000"
    property color success: "#FF6FCF97"
}
