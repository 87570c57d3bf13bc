import QtQuick
import Tervane.Controls
import Tervane.Proxy

// The small lamp beside the connection status: green while on, amber while nothing is selected,
// red otherwise, with a soft glow of its colour.
Item {
    id: root

    property int stateProxy: ProxyState.stateDisabled

    readonly property var dotColors: root.stateProxy === ProxyState.stateOn
                                   ? { outer: "#FF93DE1E", inner: "#FF9BFF00", glow: "#FF93DE1E", halo: "#66FFFFFF" }
                                   : root.stateProxy === ProxyState.stateDisabled
                                     ? { outer: "#FFDEB41E", inner: "#FFFFB800", glow: "#FFDEA81E", halo: "#99FAC637" }
                                     : { outer: "#FFFF3F3F", inner: "#FFFB3B3B", glow: "#FFDE1E1E", halo: "#FFCC3232" }
    readonly property color outerColor: root.dotColors.outer
    readonly property color innerColor: root.dotColors.inner

    objectName: "indicatorDot"
    implicitWidth: 10
    implicitHeight: 10

    Canvas {
        id: canvas

        readonly property real margin: 8

        x: -margin
        y: -margin
        width: root.width + 2 * margin
        height: root.height + 2 * margin

        onPaint: {
            const ctx = canvas.getContext("2d")
            ctx.reset()
            const cx = width / 2
            const cy = height / 2
            const r = root.width / 2
            // Two glows under the dot, then the dot itself.
            for (const glow of [{ color: root.dotColors.glow, blur: 8 }, { color: root.dotColors.halo, blur: 4 }]) {
                ctx.save()
                ctx.shadowColor = glow.color
                ctx.shadowBlur = glow.blur
                ctx.fillStyle = glow.color
                ctx.beginPath()
                ctx.arc(cx, cy, r * 0.8, 0, 2 * Math.PI)
                ctx.fill()
                ctx.restore()
            }
            const gradient = ctx.createRadialGradient(cx, cy, 0, cx, cy, r)
            gradient.addColorStop(0, root.innerColor)
            gradient.addColorStop(1, root.outerColor)
            ctx.fillStyle = gradient
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, 2 * Math.PI)
            ctx.fill()
        }
    }

    onDotColorsChanged: canvas.requestPaint()
}
