import QtQuick

// A card of text actions separated by lines. `items` holds objects { text, onTap, textStyle };
// a tap anywhere on an entry calls its onTap and reports its index.
Rectangle {
    id: root

    property var items: []

    signal itemTapped(int index)

    implicitWidth: Math.max(column.implicitWidth, 100)
    implicitHeight: column.implicitHeight
    radius: 12
    color: Theme.background.card

    Column {
        id: column

        width: parent.width

        Repeater {
            model: root.items

            Column {
                id: entry

                required property var modelData
                required property int index

                width: column.width

                CustomInkWell {
                    objectName: "containerButton" + entry.index
                    width: parent.width
                    height: entryText.implicitHeight + 32
                    Accessible.role: Accessible.Button
                    Accessible.name: entry.modelData.text
                    Accessible.onPressAction: tapped()
                    onTapped: {
                        if (typeof entry.modelData.onTap === "function")
                            entry.modelData.onTap()
                        root.itemTapped(entry.index)
                    }

                    StyledText {
                        id: entryText

                        anchors.fill: parent
                        anchors.margins: 16
                        text: entry.modelData.text
                        textStyle: entry.modelData.textStyle ? entry.modelData.textStyle : Theme.text.text13SemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                    }
                }

                Divider {
                    width: parent.width
                    visible: entry.index < root.items.length - 1
                    color: Theme.background.page
                }
            }
        }
    }
}
