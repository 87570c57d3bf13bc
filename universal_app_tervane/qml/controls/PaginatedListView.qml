import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified


// The list that grows page by page. Its rows come from the owner's list model (`model`, a
// ListRows or any model that announces inserted rows) or, when the owner gives none, from
// `itemCount`; either way the view is never rebuilt, so the reader keeps their place when a page
// starts loading, lands, or the spinner goes away. Each row is made from `itemDelegate` (which
// gets its `index` property set); the spinner is the list's footer while `isLoadingMore`. It asks
// for the next page (`loadMore`) on every scroll within `loadMoreThreshold` of the end and fetches
// nothing itself.
ListView {
    id: root

    property int itemCount: 0
    property bool isLoadingMore: false
    property Component itemDelegate: null
    // Shown after row i when i < count - 1; gets its `index` property set too.
    property Component separatorDelegate: null
    property real loadMoreThreshold: 200
    property bool showScrollbar: false
    // Scrolls even when the rows fit (the operations list); else stops at the bounds.
    property bool alwaysScrollable: false

    signal loadMore()

    // The scroll position as a distance from the top, and the largest one.
    readonly property real scrollPosition: root.contentY - root.originY + root.topMargin
    readonly property real maxScrollExtent: Math.max(0, root.contentHeight + root.topMargin + root.bottomMargin - root.height)

    // The position last seen: laying the list out moves contentY by its margins and origin
    // without the reader scrolling, and that must not ask for a page.
    property real _lastPosition: 0

    function _checkLoadMore(): void {
        // Read afresh: the bindings above may not have seen this scroll change yet.
        const position = root.contentY - root.originY + root.topMargin
        if (position === root._lastPosition)
            return
        root._lastPosition = position
        if (root.isLoadingMore)
            return
        if (root.height <= 0)
            return
        const maxExtent = root.contentHeight + root.topMargin + root.bottomMargin - root.height
        if (position < maxExtent - root.loadMoreThreshold)
            return
        root.loadMore()
    }

    onContentYChanged: root._checkLoadMore()

    clip: true
    boundsBehavior: root.alwaysScrollable ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    boundsMovement: Flickable.StopAtBounds
    // Rows are added and removed one by one as the count changes, never rebuilt.
    model: ListRows {
        values: root.itemCount
    }
    // The keyboard moves through the rows' own controls, not the list's current item.
    keyNavigationEnabled: false
    ScrollBar.vertical: CustomScrollBar {
        objectName: "listScrollBar"
        shown: root.showScrollbar
    }

    footer: Item {
        objectName: "loadMoreFooter"
        width: root.width - root.leftMargin - root.rightMargin
        height: root.isLoadingMore ? 20 + 32 : 0

        Item {
            objectName: "loadMoreSpinner"
            anchors.fill: parent
            visible: root.isLoadingMore

            LoadingIndicator {
                anchors.centerIn: parent
                size: 20
                ringWidth: 3
                color: Theme.foreground.primary
            }
        }
    }

    delegate: Column {
        id: row

        required property int index

        width: ListView.view ? ListView.view.width - root.leftMargin - root.rightMargin : 0

        Loader {
            width: parent.width
            active: root.itemDelegate !== null
            sourceComponent: root.itemDelegate
            onLoaded: {
                if ("index" in item)
                    item.index = Qt.binding(() => row.index)
            }
        }

        Loader {
            width: parent.width
            active: root.separatorDelegate !== null && row.index < root.count - 1
            sourceComponent: root.separatorDelegate
            onLoaded: {
                if ("index" in item)
                    item.index = Qt.binding(() => row.index)
            }
        }
    }
}
