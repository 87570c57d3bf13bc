import QtQuick

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// A tappable row with a radio mark at its end; the whole row, mark included, answers the tap.
CustomInkWell {
    id: root

    property bool selected: false
    property string title
    // Replaces the title text when set.
    property Component titleView: null
    property Component leading: null
    // An object { left, top, right, bottom } replacing the default padding.
    property var padding: null
    // Used on phones only.
    property color backgroundColor: Theme.background.card
    property color radioColor: Theme.background.card
    property bool radioLighter: false

    readonly property var _padding: root.padding ? root.padding : {
        left: 40,
        right: 40,
        top: FormFactor.isPhone ? 16 : 15,
        bottom: FormFactor.isPhone ? 16 : 15
    }

    implicitWidth: row.implicitWidth + root._padding.left + root._padding.right
    implicitHeight: row.implicitHeight + root._padding.top + root._padding.bottom
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.title
    Accessible.checked: root.selected
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        visible: FormFactor.isPhone
        color: root.backgroundColor
    }

    Row {
        id: row

        x: root._padding.left
        y: root._padding.top
        width: root.width - root._padding.left - root._padding.right
        spacing: 0

        Loader {
            id: leadingLoader

            anchors.verticalCenter: parent.verticalCenter
            active: root.leading !== null
            sourceComponent: root.leading
        }

        Item {
            width: leadingLoader.active ? 16 : 0
            height: 1
        }

        Loader {
            id: titleLoader

            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - (leadingLoader.active ? leadingLoader.width + 16 : 0) - 16 - radio.width)
            sourceComponent: root.titleView !== null ? root.titleView : titleText
        }

        Item {
            width: 16
            height: 1
        }

        RadioButtonWidget {
            id: radio

            objectName: "rowRadio"
            anchors.verticalCenter: parent.verticalCenter
            selected: root.selected
            color: root.radioColor
            lighter: root.radioLighter
            interactive: false
        }
    }

    Component {
        id: titleText

        StyledText {
            text: root.title
            textStyle: Theme.text.text13SemiBold
            elide: Text.ElideRight
        }
    }
}
