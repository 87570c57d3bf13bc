import QtQuick

// A text drawn in one of the theme's named styles. Set `color` to change only the colour.
// Plain text: what it shows may come from the server (an error's detail, a proxy's or a city's
// name), and markup in it is shown as it stands, never run. The program's own texts that need
// links set Text.StyledText themselves and take no server text.
Text {
    id: root

    property TextStyle textStyle: Theme.text.text13SemiBold

    font.family: root.textStyle.family
    font.pixelSize: root.textStyle.size
    font.weight: root.textStyle.weight
    textFormat: Text.PlainText
    lineHeightMode: Text.FixedHeight
    lineHeight: root.textStyle.lineHeightPx
    color: root.textStyle.color
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
