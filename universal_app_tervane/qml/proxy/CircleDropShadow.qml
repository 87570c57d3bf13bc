import QtQuick
import Tervane.Controls

// A blurred shadow cast by a circle the size of its parent, painted on a canvas so every renderer
// shows it. It lies under the circle and takes no taps.
Canvas {
    id: root

    property color color: Theme.connectButton.dropShadow
    property real blur: 20
    property point offset: Qt.point(0, -10.67)

    readonly property real _margin: root.blur * 2 + Math.max(Math.abs(root.offset.x), Math.abs(root.offset.y))

    x: -root._margin
    y: -root._margin
    width: parent.width + 2 * root._margin
    height: parent.height + 2 * root._margin
    enabled: false

    onPaint: {
        const ctx = root.getContext("2d")
        ctx.reset()
        const far = 10000
        const size = root.parent.width
        // The circle is drawn off the canvas; only its shadow lands here.
        ctx.shadowColor = root.color
        ctx.shadowBlur = root.blur
        ctx.shadowOffsetX = far + root.offset.x
        ctx.shadowOffsetY = root.offset.y
        ctx.fillStyle = Theme.effect.shadowCaster
        ctx.beginPath()
        ctx.ellipse(root._margin - far, root._margin, size, size)
        ctx.fill()
    }

    onColorChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
}
