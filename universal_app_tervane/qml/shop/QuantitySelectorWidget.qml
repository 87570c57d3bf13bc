pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Shop

// The quantity row: a stepper pill with the typed quantity between minus and plus, and the
// quantity chips below. Every choice is reported; the owner's store decides what is shown.
Column {
    id: root

    property var options: []
    property int quantity: 0
    property int min: 1
    property int max: 1
    // The quantity field's text as the store keeps it.
    property string text

    signal select(int quantity)
    signal edited(string text)
    signal submitted()
    signal fieldFocusChanged(bool focused)

    objectName: "quantitySelector"
    topPadding: Theme.spacing.s5
    bottomPadding: Theme.spacing.s5
    spacing: Theme.spacing.s8

    Item {
        x: 30
        width: parent.width - 60
        implicitHeight: 30

        StyledText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.tr2("Количество", "Quantity")
            textStyle: Theme.text.text14Medium
            color: Theme.foreground.secondary
        }

        Rectangle {
            objectName: "quantityStepper"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: stepper.implicitWidth
            height: 30
            radius: Theme.radius.r15
            color: FormFactor.isDesktop ? Theme.background.controlDim : Theme.background.card

            Row {
                id: stepper

                QuantityStepButton {
                    objectName: "quantityMinus"
                    icon: "remove"
                    isEnabled: root.quantity > root.min
                    onTapped: root.select(root.quantity - 1)
                }
                Rectangle { width: 1; height: 30; color: Theme.background.black }
                DefaultTextField {
                    id: field

                    objectName: "quantityField"
                    width: 40
                    boxHeight: 30
                    text: root.text
                    textAlign: Text.AlignHCenter
                    keyboardType: "number"
                    showBorder: false
                    fillColor: "transparent"
                    contentPadding: ({ left: 0, top: 0, right: 0, bottom: 0 })
                    inputFormatters: [(text, previous) => text.replace(/[^0-9]/g, "")]
                    accessibleName: L10n.tr2("Количество", "Quantity")
                    onEdited: (value) => root.edited(value)
                    onSubmitted: root.submitted()
                    onInputFocusedChanged: root.fieldFocusChanged(field.inputFocused)
                }
                Rectangle { width: 1; height: 30; color: Theme.background.black }
                QuantityStepButton {
                    objectName: "quantityPlus"
                    icon: "add"
                    isEnabled: root.quantity < root.max
                    onTapped: root.select(root.quantity < root.min ? root.min : root.quantity + 1)
                }
            }
        }
    }

    Flickable {
        objectName: "quantityChips"
        width: parent.width
        height: 24
        leftMargin: Theme.spacing.s30
        rightMargin: Theme.spacing.s30
        contentWidth: chips.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chips

            spacing: Theme.spacing.s5

            Repeater {
                model: root.options

                ChoiceChip {
                    required property var modelData

                    objectName: "quantityChip_" + modelData
                    value: modelData
                    minimumWidth: 42
                    isSelected: modelData === root.quantity
                    onTapped: root.select(modelData)
                }
            }
        }
    }
}
