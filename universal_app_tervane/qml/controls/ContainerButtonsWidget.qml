pragma ComponentBehavior: Bound
import QtQuick

// A card of text actions separated by lines. `items` holds objects { text, onTap, textStyle,
// enabled, busy }; a tap anywhere on an entry calls its onTap and reports its index. An entry with
// `enabled` false is grey and takes no taps; one with `busy` true shows a spinner and takes none.
Rectangle {
    id: root

    property var items: []

    signal itemTapped(int index)

    implicitWidth: Math.max(column.implicitWidth, 100)
    implicitHeight: column.implicitHeight
    radius: Theme.radius.r12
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
                readonly property bool isBusy: entry.modelData.busy === true
                readonly property bool takesTaps: entry.modelData.enabled !== false && !entry.isBusy

                width: column.width

                CustomInkWell {
                    objectName: "containerButton" + entry.index
                    width: parent.width
                    height: entryText.implicitHeight + 32
                    hasAction: entry.takesTaps
                    Accessible.role: Accessible.Button
                    Accessible.name: entry.modelData.text
                    Accessible.description: entry.isBusy ? L10n.tr2("Загрузка", "Loading") : ""
                    Accessible.onPressAction: {
                        if (entry.takesTaps)
                            tapped()
                    }
                    onTapped: {
                        if (typeof entry.modelData.onTap === "function")
                            entry.modelData.onTap()
                        root.itemTapped(entry.index)
                    }

                    StyledText {
                        id: entryText

                        anchors.fill: parent
                        anchors.margins: Theme.spacing.s16
                        text: entry.modelData.text
                        visible: !entry.isBusy
                        textStyle: entry.modelData.textStyle ? entry.modelData.textStyle : Theme.text.text13SemiBold
                        color: entry.modelData.enabled === false ? Theme.foreground.tertiary : entryText.textStyle.color
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                    }

                    LoadingIndicator {
                        objectName: "containerButtonSpinner"
                        anchors.centerIn: parent
                        visible: entry.isBusy
                        size: 20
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
