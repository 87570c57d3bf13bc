import QtQuick

// A square checkbox. A tap reports the current value (not its negation): the owner decides.
Rectangle {
    id: root

    property bool value: false
    property string accessibleName: ""

    signal toggled(bool value)

    implicitWidth: 24
    implicitHeight: 24
    radius: Theme.radius.r4
    color: Theme.background.card
    border.width: 1
    border.color: Theme.background.raised
    Accessible.role: Accessible.CheckBox
    Accessible.checked: root.value
    Accessible.name: root.accessibleName
    Accessible.onPressAction: root.toggled(root.value)
    Accessible.checkable: true
    activeFocusOnTab: root.enabled
    Keys.onSpacePressed: (event) => root._keyToggle(event)
    Keys.onReturnPressed: (event) => root._keyToggle(event)
    Keys.onEnterPressed: (event) => root._keyToggle(event)

    function _keyToggle(event: KeyEvent): void {
        event.accepted = root.activeFocus
        if (!root.activeFocus)
            return
        if (!event.isAutoRepeat)
            root.toggled(root.value)
    }

    SvgIcon {
        objectName: "checkboxMark"
        anchors.fill: parent
        anchors.margins: Theme.spacing.s2
        visible: root.value
        path: "assets/icons/checkmark.svg"
        size: 20
        color: Theme.icon.accent
    }

    CustomInkWell {
        objectName: "checkboxTapArea"
        anchors.fill: parent
        takesFocus: false
        onTapped: root.toggled(root.value)
    }

    FocusRing {
        target: root
        targetRadius: 4
    }
}
