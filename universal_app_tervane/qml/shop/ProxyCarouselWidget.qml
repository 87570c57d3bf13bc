pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// The phone checkout's product carousel: one page per product, 0.9 of the width each. Swiping to
// a page chooses its product; a choice made elsewhere moves the carousel to its page.
ListView {
    id: root

    required property SubscriptionsStore store

    // Billing's records come from a library that gives qmllint no type data.
    readonly property var groups: root.store ? ShopFormat.items(root.store.subscriptionsList) : [] // qmllint disable type
    readonly property int indexSub: root.store ? root.store.indexSub : 0

    function _follow(): void {
        if (root.moving || root.indexSub < 0 || root.indexSub >= root.count)
            return
        root.currentIndex = root.indexSub
        root.positionViewAtIndex(root.indexSub, ListView.Beginning)
    }

    objectName: "proxyCarousel"
    implicitHeight: 80
    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    model: root.groups.length
    Component.onCompleted: root._follow()
    onIndexSubChanged: root._follow()
    onCountChanged: root._follow()
    onWidthChanged: root._follow()
    // A swipe that settles on another page chooses its product.
    onMovementEnded: {
        const page = root.indexAt(root.contentX + root.width / 2, root.height / 2)
        if (page >= 0 && page !== root.indexSub)
            root.store.changeIndexSub(page)
        else
            root._follow()
    }

    delegate: Item {
        id: page

        required property int index

        objectName: "carouselPage_" + page.index
        width: root.width * 0.9
        height: root.height

        SubscriptionWidget {
            x: 8
            width: parent.width - 16
            showDetails: false
            group: root.groups[page.index]
            isSelected: false
        }
    }
}
