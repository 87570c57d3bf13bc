import QtQuick

// A skeleton placeholder: 12 of space above a rounded box over which a highlight sweeps left to
// right every 1.5 s while it is shown.
Item {
    id: root

    property real boxHeight: 60
    // The sweep's place, 0 to 1; animated only while it can be seen (not in a hidden or minimised
    // window).
    property real phase

    implicitWidth: 200
    implicitHeight: root.boxHeight + 12
    Accessible.role: Accessible.Indicator
    Accessible.name: L10n.tr2("Загрузка", "Loading")

    Rectangle {
        objectName: "shimmerBox"
        y: 12
        width: parent.width
        height: root.boxHeight
        radius: Theme.radius.r10
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.effect.shimmerBase }
            GradientStop { position: Math.max(0, root.phase * 1.6 - 0.5); color: Theme.effect.shimmerBase }
            GradientStop { position: Math.max(0, Math.min(1, root.phase * 1.6 - 0.3)); color: Theme.effect.shimmerHighlight }
            GradientStop { position: Math.min(1, Math.max(0, root.phase * 1.6 - 0.1)); color: Theme.effect.shimmerBase }
            GradientStop { position: 1; color: Theme.effect.shimmerBase }
        }
    }

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: root.visible && root.Window.visibility !== Window.Hidden && root.Window.visibility !== Window.Minimized
    }
}
