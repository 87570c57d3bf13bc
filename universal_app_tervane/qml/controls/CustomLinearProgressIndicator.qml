import QtQuick
import Tervane.Controls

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

    // The glow: the bar's shadow.
    RoundedShadow {
        readonly property real spread: 30

        x: -spread
        y: -spread
        width: bar.width + 2 * spread
        height: root.height + 2 * spread
        visible: bar.width > 0
        inset: spread
        radius: Math.min(20, root.height / 2)
        blur: spread
        color: root.glowColor
        casterColor: Theme.effect.shadowCaster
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
}
