import QtQuick

// A text drawn in one of the theme's named styles. Set `color` to change only the colour.
Text {
    id: root

    property TextStyle textStyle: Theme.text.text13SemiBold

    font.family: root.textStyle.family
    font.pixelSize: root.textStyle.size
    font.weight: root.textStyle.weight
    lineHeightMode: Text.FixedHeight
    lineHeight: root.textStyle.lineHeightPx
    color: root.textStyle.color
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
