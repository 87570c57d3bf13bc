import QtQuick

// A round radio mark 20 x 20. A tap reports `toggled(false)` whatever the state: the owner
// decides what a tap means.
Item {
    id: root

    property bool selected: false
    property string label: ""
    property string accessibleName: root.label
    // Drawn under the gradients and never seen; carried for callers.
    property color color: Theme.background.card
    // Which unselected look: the lighter or the darker well.
    property bool lighter: false
    // Off when an enclosing row takes the taps.
    property bool interactive: true

    signal toggled(bool value)

    implicitWidth: labelText.implicitWidth + 20
    implicitHeight: 20

    StyledText {
        id: labelText

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textStyle: Theme.text.text13SemiBold
    }

    Canvas {
        id: mark

        objectName: "radioMark"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        onPaint: {
            const ctx = mark.getContext("2d")
            ctx.reset()
            const c = 10
            if (root.selected) {
                const well = ctx.createLinearGradient(0, 0, 0, 20)
                well.addColorStop(0, Theme.background.page)
                well.addColorStop(1, Theme.background.control)
                ctx.fillStyle = well
                ctx.beginPath()
                ctx.arc(c, c, 10, 0, 2 * Math.PI)
                ctx.fill()
                ctx.shadowColor = Theme.effect.softShadow
                ctx.shadowOffsetY = 1
                ctx.shadowBlur = 2
                ctx.fillStyle = Theme.background.accent
                ctx.beginPath()
                ctx.arc(c, c, 6, 0, 2 * Math.PI)
                ctx.fill()
            } else {
                const well = ctx.createRadialGradient(c, c, 0, c, c, 20 * 0.7)
                well.addColorStop(0, root.lighter ? Theme.radio.wellLightTop : Theme.radio.wellDarkTop)
                well.addColorStop(1, root.lighter ? Theme.radio.wellLightBottom : Theme.radio.wellDarkBottom)
                ctx.fillStyle = well
                ctx.beginPath()
                ctx.arc(c, c, 10, 0, 2 * Math.PI)
                ctx.fill()
            }
        }
    }

    onSelectedChanged: mark.requestPaint()
    onLighterChanged: mark.requestPaint()

    // The item that takes the keyboard focus carries the mark's name and role. In a row that takes
    // the taps it is only drawn: the row is the one control a screen reader meets.
    CustomInkWell {
        anchors.fill: parent
        enabled: root.interactive
        visible: root.interactive
        onTapped: root.toggled(false)
        Accessible.ignored: !root.interactive
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: root.selected
        Accessible.name: root.accessibleName
        Accessible.onPressAction: root.toggled(false)
    }
}
