import QtQuick
import Tervane.Controls

// The colours of one button look. Border, pressed and success are carried but not drawn.
QtObject {
    property color background
    property color foreground
    property color border: ThemePalette.transparent
    property color pressed: ThemePalette.transparent
    property color success: ThemePalette.mint
}
