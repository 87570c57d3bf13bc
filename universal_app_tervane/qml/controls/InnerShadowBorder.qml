import QtQuick

// A soft shadow inside the edge of its parent, stronger on the side away from `offset`. It
// covers the parent, takes no taps and is painted on a canvas, which every renderer shows.
// `shadows` paints several such shadows in order on the one canvas: the same picture as one
// border per shadow, holding one image instead of one per shadow.
Canvas {
    id: root

    property real radius: 0
    property color color: Theme.effect.rimHighlight
    property real blur: 4
    property point offset: Qt.point(0, 4)
    property real spread: 0
    // Each { color, blur, offset, spread } (blur, offset and spread may be left out); when set,
    // the single shadow above is not painted.
    property var shadows: null

    function _paintShadow(ctx: var, w: real, h: real, shadow: var): void {
        const blur = shadow.blur ?? 4
        const offset = shadow.offset ?? Qt.point(0, 4)
        const grow = blur + (shadow.spread ?? 0)
        const far = 10000
        ctx.save()
        // Clip to the inner shape.
        ctx.beginPath()
        ctx.roundedRect(0, 0, w, h, root.radius, root.radius)
        ctx.clip()
        // The ring (outer shape minus inner shape) is drawn far off the canvas; only its blurred
        // shadow, moved back by `offset`, lands inside the clip.
        ctx.shadowColor = shadow.color
        ctx.shadowBlur = blur * 2
        ctx.shadowOffsetX = far + offset.x
        ctx.shadowOffsetY = offset.y
        ctx.fillStyle = Theme.effect.shadowCaster
        ctx.fillRule = Qt.OddEvenFill
        ctx.beginPath()
        ctx.roundedRect(-grow - far, -grow, w + 2 * grow, h + 2 * grow, root.radius + grow, root.radius + grow)
        ctx.roundedRect(-far, 0, w, h, root.radius, root.radius)
        ctx.fill()
        ctx.restore()
    }

    anchors.fill: parent
    enabled: false

    onPaint: {
        const ctx = root.getContext("2d")
        ctx.reset()
        const w = root.width
        const h = root.height
        if (w <= 0 || h <= 0)
            return
        const shadows = root.shadows ?? [{ color: root.color, blur: root.blur, offset: root.offset, spread: root.spread }]
        for (const shadow of shadows)
            root._paintShadow(ctx, w, h, shadow)
    }

    onRadiusChanged: root.requestPaint()
    onColorChanged: root.requestPaint()
    onBlurChanged: root.requestPaint()
    onOffsetChanged: root.requestPaint()
    onSpreadChanged: root.requestPaint()
    onShadowsChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
}
