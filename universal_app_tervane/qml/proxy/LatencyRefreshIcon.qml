import QtQuick

// A circular arrow: the "measure again" sign of the latency button.
Canvas {
    id: root

    property color color: Theme.foreground.secondary

    implicitWidth: 17
    implicitHeight: 17

    onPaint: {
        const ctx = root.getContext("2d")
        ctx.reset()
        const cx = width / 2
        const cy = height / 2
        const r = Math.min(width, height) / 2 - 2
        ctx.strokeStyle = root.color
        ctx.fillStyle = root.color
        ctx.lineWidth = 1.6
        ctx.lineCap = "round"
        ctx.beginPath()
        ctx.arc(cx, cy, r, -0.35 * Math.PI, 1.55 * Math.PI)
        ctx.stroke()
        // The arrow head at the open end.
        const endX = cx + r * Math.cos(-0.35 * Math.PI)
        const endY = cy + r * Math.sin(-0.35 * Math.PI)
        ctx.beginPath()
        ctx.moveTo(endX + 3, endY - 2.5)
        ctx.lineTo(endX + 0.5, endY + 3)
        ctx.lineTo(endX - 3.5, endY - 1)
        ctx.closePath()
        ctx.fill()
    }

    onColorChanged: root.requestPaint()
}
