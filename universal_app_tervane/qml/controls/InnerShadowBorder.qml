import QtQuick

// A soft shadow inside the edge of its parent, stronger on the side away from `offset`. It
// covers the parent, takes no taps and is painted on a canvas, which every renderer shows.
Canvas {
    id: root

    property real radius: 0
    property color color: "#66FFFFFF"
    property real blur: 4
    property point offset: Qt.point(0, 4)
    property real spread: 0

    anchors.fill: parent
    enabled: false

    onPaint: {
        const ctx = root.getContext("2d")
        ctx.reset()
        const w = root.width
        const h = root.height
        if (w <= 0 || h <= 0)
            return
        const grow = root.blur + root.spread
        const far = 10000
        ctx.save()
        // Clip to the inner shape.
        ctx.beginPath()
        ctx.roundedRect(0, 0, w, h, root.radius, root.radius)
        ctx.clip()
        // The ring (outer shape minus inner shape) is drawn far off the canvas; only its blurred
        // shadow, moved back by `offset`, lands inside the clip.
        ctx.shadowColor = root.color
        ctx.shadowBlur = root.blur * 2
        ctx.shadowOffsetX = far + root.offset.x
        ctx.shadowOffsetY = root.offset.y
        ctx.fillStyle = "#FF000000"
        ctx.fillRule = Qt.OddEvenFill
        ctx.beginPath()
        ctx.roundedRect(-grow - far, -grow, w + 2 * grow, h + 2 * grow, root.radius + grow, root.radius + grow)
        ctx.roundedRect(-far, 0, w, h, root.radius, root.radius)
        ctx.fill()
        ctx.restore()
    }

    onRadiusChanged: root.requestPaint()
    onColorChanged: root.requestPaint()
    onBlurChanged: root.requestPaint()
    onOffsetChanged: root.requestPaint()
    onSpreadChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
}
