import QtQuick
import Tervane.Controls
import Tervane.Proxy

// The small lamp beside the connection status: green while on, amber while nothing is selected,
// red otherwise, with a soft glow of its colour.
Item {
    id: root

    property int stateProxy: ProxyState.stateDisabled

    readonly property var dotColors: root.stateProxy === ProxyState.stateOn
                                   ? { outer: Theme.shadowAndGradient.greenEdge, inner: Theme.shadowAndGradient.greenCore,
                                       glow: Theme.shadowAndGradient.greenShadow, halo: root._faded(Theme.shadowAndGradient.greenGlow, 0.4) }
                                   : root.stateProxy === ProxyState.stateDisabled
                                     ? { outer: Theme.shadowAndGradient.amberEdge, inner: Theme.shadowAndGradient.amberCore,
                                         glow: Theme.shadowAndGradient.amberShadow, halo: root._faded(Theme.shadowAndGradient.amberGlow, 0.6) }
                                     : { outer: Theme.shadowAndGradient.redEdge, inner: Theme.shadowAndGradient.redCore,
                                         glow: Theme.shadowAndGradient.redShadow, halo: Theme.shadowAndGradient.redGlow }
    readonly property color outerColor: root.dotColors.outer
    readonly property color innerColor: root.dotColors.inner

    // A token's colour at an opacity, as the narrow glows use theirs.
    function _faded(base: color, opacity: real): color {
        return Theme.alpha(base, opacity)
    }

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
