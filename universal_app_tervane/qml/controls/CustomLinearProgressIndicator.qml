import QtQuick

// A glowing gradient progress bar over a track, both 8 high with round ends. The owner picks
// the colours for its state (Theme.progress) and the filled fraction.
Item {
    id: root

    property var colors: [Theme.progress.goodStart, Theme.progress.goodEnd]
    property color glowColor: Theme.progress.goodGlow
    property real value: 0
    property color trackColor: Theme.background.page
    property real barHeight: 8

    readonly property real _fraction: Math.max(0, Math.min(1, root.value))

    implicitWidth: 200
    implicitHeight: root.barHeight
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.round(root._fraction * 100) + " %"

    Rectangle {
        objectName: "progressTrack"
        anchors.fill: parent
        radius: Math.min(Theme.radius.r20, height / 2)
        color: root.trackColor
    }

    // The glow: the bar's shadow, painted so any renderer shows it.
    Canvas {
        id: glow

        readonly property real blur: 30
        x: -blur
        y: -blur
        width: bar.width + 2 * blur
        height: root.height + 2 * blur
        visible: bar.width > 0
        onPaint: {
            const ctx = glow.getContext("2d")
            ctx.reset()
            const far = 10000
            ctx.shadowColor = root.glowColor
            ctx.shadowBlur = blur
            ctx.shadowOffsetX = far
            ctx.fillStyle = Theme.effect.shadowCaster
            ctx.beginPath()
            ctx.roundedRect(blur - far, blur, bar.width, root.height, Math.min(20, root.height / 2), Math.min(20, root.height / 2))
            ctx.fill()
        }
        onWidthChanged: glow.requestPaint()
        onHeightChanged: glow.requestPaint()
    }

    Rectangle {
        id: bar

        objectName: "progressBar"
        width: parent.width * root._fraction
        height: parent.height
        radius: Math.min(Theme.radius.r20, height / 2)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.colors.length > 0 ? root.colors[0] : "transparent" }
            GradientStop { position: 1; color: root.colors.length > 1 ? root.colors[root.colors.length - 1] : (root.colors.length > 0 ? root.colors[0] : "transparent") }
        }
        visible: width > 0

        InnerShadowBorder {
            radius: Math.min(Theme.radius.r20, bar.height / 2)
            color: Theme.effect.rimHighlight
            blur: 4
            offset: Qt.point(0, 4)
            spread: 0
        }
    }

    onGlowColorChanged: glow.requestPaint()
}
