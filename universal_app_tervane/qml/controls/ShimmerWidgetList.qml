pragma ComponentBehavior: Bound
import QtQuick

// A column of placeholders, each followed by 10 of space.
Column {
    id: root

    property int count: 10
    property real itemHeight: 60

    Repeater {
        model: root.count

        Item {
            width: root.width
            height: placeholder.implicitHeight + 10

            ShimmerWidget {
                id: placeholder

                objectName: "shimmer"
                width: parent.width
                boxHeight: root.itemHeight
            }
        }
    }
}
