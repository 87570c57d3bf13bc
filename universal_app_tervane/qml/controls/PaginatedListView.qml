import QtQuick
import QtQuick.Controls.Basic

// The list that grows page by page. It shows `itemCount` rows made from `itemDelegate` (which
// gets its `index` property set), a spinner row while `isLoadingMore`, and asks for the next page
// (`loadMore`) on every scroll within `loadMoreThreshold` of the end. It fetches nothing itself.
ListView {
    id: root

    property int itemCount: 0
    property bool isLoadingMore: false
    property Component itemDelegate: null
    // Shown after row i when i < itemCount - 1; gets its `index` property set too.
    property Component separatorDelegate: null
    property real loadMoreThreshold: 200
    property bool showScrollbar: false
    // Scrolls even when the rows fit (the operations list); else stops at the bounds.
    property bool alwaysScrollable: false

    signal loadMore()

    // The scroll position as a distance from the top, and the largest one.
    readonly property real scrollPosition: root.contentY - root.originY + root.topMargin
    readonly property real maxScrollExtent: Math.max(0, root.contentHeight + root.topMargin + root.bottomMargin - root.height)

    function _checkLoadMore(): void {
        if (root.isLoadingMore)
            return
        if (root.height <= 0)
            return
        // Read afresh: the bindings above may not have seen this scroll change yet.
        const position = root.contentY - root.originY + root.topMargin
        const maxExtent = root.contentHeight + root.topMargin + root.bottomMargin - root.height
        if (position < maxExtent - root.loadMoreThreshold)
            return
        root.loadMore()
    }

    onContentYChanged: root._checkLoadMore()

    clip: true
    boundsBehavior: root.alwaysScrollable ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    boundsMovement: Flickable.StopAtBounds
    model: root.itemCount + (root.isLoadingMore ? 1 : 0)
    ScrollBar.vertical: CustomScrollBar {
        objectName: "listScrollBar"
        shown: root.showScrollbar
    }

    delegate: Column {
        id: row

        required property int index
        readonly property bool isSpinner: row.index >= root.itemCount

        width: ListView.view ? ListView.view.width - root.leftMargin - root.rightMargin : 0

        Loader {
            id: itemLoader

            width: parent.width
            active: !row.isSpinner && root.itemDelegate !== null
            sourceComponent: root.itemDelegate
            onLoaded: {
                if ("index" in item)
                    item.index = Qt.binding(() => row.index)
            }
        }

        Item {
            objectName: "loadMoreSpinner"
            visible: row.isSpinner
            width: parent.width
            height: row.isSpinner ? 20 + 32 : 0

            LoadingIndicator {
                anchors.centerIn: parent
                size: 20
                ringWidth: 3
                color: Theme.foreground.primary
            }
        }

        Loader {
            width: parent.width
            active: !row.isSpinner && root.separatorDelegate !== null && row.index < root.itemCount - 1
            sourceComponent: root.separatorDelegate
            onLoaded: {
                if ("index" in item)
                    item.index = Qt.binding(() => row.index)
            }
        }
    }
}
