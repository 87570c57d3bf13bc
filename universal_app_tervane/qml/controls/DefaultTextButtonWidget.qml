import QtQuick

// The push button of every screen: a rounded box 50 high with a centred label, drawn in one of
// the ButtonType looks. It shrinks while pressed (when it has an action) and shows a spinner
// instead of the label while loading. Disabled, loading and loading-type buttons take no taps.
Item {
    id: root

    property string text
    property int type: ButtonType.primary
    property bool isLoading: false
    property bool isDisabled: false
    // False when the owner gave no action: no press animation, taps do nothing.
    property bool hasAction: true

    signal tapped()

    // A loading button takes no second tap while its action runs.
    readonly property bool takesTaps: root.hasAction && !root.isDisabled && !root.isLoading
                                      && root.type !== ButtonType.loading
    readonly property bool showsSpinner: root.isLoading || root.type === ButtonType.loading
    readonly property color backgroundColor: root._colors()[0]
    readonly property color foregroundColor: root._colors()[1]

    function _colors(): var {
        switch (root.type) {
        case ButtonType.secondary:
            return [Theme.secondaryButton.background, Theme.secondaryButton.foreground]
        case ButtonType.tertiary:
            return [Theme.tertiaryButton.background, Theme.tertiaryButton.foreground]
        case ButtonType.quaternary:
            return [Theme.quaternaryButton.background, Theme.quaternaryButton.foreground]
        case ButtonType.destructive:
            return [Theme.destructiveButton.background, Theme.destructiveButton.foreground]
        case ButtonType.disable:
            return [Theme.disabledButton.background, Theme.disabledButton.foreground]
        case ButtonType.loading:
            return [Theme.transparent, Theme.transparent]
        case ButtonType.green:
            return [Theme.background.success, Theme.foreground.inverse]
        default:
            return [Theme.primaryButton.background, Theme.primaryButton.foreground]
        }
    }

    function _activate(event: KeyEvent): void {
        if (event !== null) {
            event.accepted = true
            if (event.isAutoRepeat)
                return
        }
        if (root.takesTaps)
            root.tapped()
    }

    implicitWidth: Math.max(label.implicitWidth + 24, 50)
    implicitHeight: 50
    activeFocusOnTab: root.takesTaps && root.enabled
    Keys.onSpacePressed: (event) => root._activate(event)
    Keys.onReturnPressed: (event) => root._activate(event)
    Keys.onEnterPressed: (event) => root._activate(event)

    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.description: root.showsSpinner ? L10n.tr2("Загрузка", "Loading") : ""
    Accessible.onPressAction: root._activate(null)

    PressAnimation {
        id: press

        anchors.fill: parent
        active: root.hasAction
        pressed: tapArea.pressed

        Rectangle {
            id: box

            objectName: "buttonBox"
            anchors.fill: parent
            radius: Theme.radius.r12
            color: root.backgroundColor

            LoadingIndicator {
                objectName: "buttonSpinner"
                anchors.centerIn: parent
                visible: root.showsSpinner
                size: 20
                color: root.foregroundColor
            }

            StyledText {
                id: label

                objectName: "buttonLabel"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 24)
                visible: !root.showsSpinner
                text: root.text
                textStyle: Theme.text.text13SemiBold
                color: root.foregroundColor
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }

        CustomInkWell {
            id: tapArea

            objectName: "buttonTapArea"
            anchors.fill: parent
            radius: Theme.radius.r12
            hasAction: root.takesTaps
            takesFocus: false
            onTapped: root.tapped()
        }
    }

    // Outside the box, so that it shows on every fill; white on the accent-coloured ones.
    FocusRing {
        target: root
        targetRadius: 12
        overAccent: root.type === ButtonType.primary || root.type === ButtonType.green
    }
}
