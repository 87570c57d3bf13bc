import QtQuick

// An indeterminate circular spinner: a ring 2 pixels wide in `color`, centred in a square box.
Item {
    id: root

    property color color: Theme.foreground.primary
    property real size: 20
    // Carried for callers; the drawing does not use it.
    property real strokeWidth: 2
    // The ring's width: 2 for the spinners of buttons and fields.
    property real ringWidth: 2

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Indicator
    Accessible.name: L10n.tr2("Загрузка", "Loading")

    Canvas {
        id: ring

        anchors.centerIn: parent
        width: root.size
        height: root.size
        onPaint: {
            const ctx = ring.getContext("2d")
            ctx.reset()
            ctx.lineWidth = root.ringWidth
            ctx.lineCap = "round"
            ctx.strokeStyle = root.color
            const r = Math.max(0, Math.min(ring.width, ring.height) / 2 - root.ringWidth / 2)
            ctx.beginPath()
            ctx.arc(ring.width / 2, ring.height / 2, r, -Math.PI / 2, Math.PI)
            ctx.stroke()
        }
        onWidthChanged: ring.requestPaint()

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            // Only while it can be seen: a hidden or minimised window draws nothing.
            running: root.visible && root.Window.visibility !== Window.Hidden && root.Window.visibility !== Window.Minimized
        }
    }

    onColorChanged: ring.requestPaint()
}
