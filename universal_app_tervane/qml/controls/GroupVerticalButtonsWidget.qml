pragma ComponentBehavior: Bound
import QtQuick

// A stack of push buttons; `items` holds objects { type, text, onTap }.
Column {
    id: root

    property var items: []

    signal itemTapped(int index)

    spacing: 0

    Repeater {
        model: root.items

        DefaultTextButtonWidget {
            required property var modelData
            required property int index

            objectName: "verticalButton" + index
            width: root.width
            text: modelData.text
            type: modelData.type !== undefined ? modelData.type : ButtonType.primary
            onTapped: {
                if (typeof modelData.onTap === "function")
                    modelData.onTap()
                root.itemTapped(index)
            }
        }
    }
}
