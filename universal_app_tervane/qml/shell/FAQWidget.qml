pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls

// The FAQ list: one cell per entry with a black line between entries; with roundedEnds the first
// and last cells round their outer corners.
ListView {
    id: root

    property bool roundedEnds: true

    signal linkActivated(string link)

    objectName: "faqList"
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: Column {
        id: entry

        required property var modelData
        required property int index

        width: ListView.view.width

        FAQCellWidget {
            width: parent.width
            faq: entry.modelData
            isFirst: entry.index === 0 && root.roundedEnds
            isLast: entry.index === root.count - 1 && root.roundedEnds
            onLinkActivated: link => root.linkActivated(link)
        }

        Divider {
            width: parent.width
            visible: entry.index < root.count - 1
            color: Theme.background.black
        }
    }
}
