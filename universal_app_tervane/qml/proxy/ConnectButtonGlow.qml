import QtQuick
import Tervane.Controls

// The coloured light at the bottom of the connect button: a radial gradient centred below the
// middle of the circle, from the colour at 70 % to nothing. Transparent without a colour.
Canvas {
    id: root

    // null draws nothing.
    property var glowColor: null

    enabled: false

    onPaint: {
        const ctx = root.getContext("2d")
        ctx.reset()
        if (root.glowColor === null || width <= 0)
            return
        const base = Qt.color(root.glowColor)
        const cx = width / 2
        const cy = height / 2 + 1.2 * height / 2
        const gradient = ctx.createRadialGradient(cx, cy, 0, cx, cy, 0.8 * Math.min(width, height))
        gradient.addColorStop(0, Theme.alpha(base, 0.7))
        gradient.addColorStop(1, Theme.alpha(base, 0))
        ctx.fillStyle = gradient
        ctx.beginPath()
        ctx.ellipse(0, 0, width, height)
        ctx.fill()
    }

    onGlowColorChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
}
