pragma Singleton
import QtQuick

// What the keyboard walk needs beyond the focus chain itself.
QtObject {
    // Scrolls the nearest scrolling view around `item` so that the item, just given the focus,
    // can be seen (with a small margin), as far as the view can scroll.
    function reveal(item: Item): void {
        if (!item)
            return
        for (let view = item.parent; view; view = view.parent) {
            if (view.contentItem === undefined || view.contentY === undefined || view.contentHeight === undefined
                    || view.originY === undefined)
                continue
            const area = item.mapToItem(view.contentItem, 0, 0, item.width, item.height)
            const top = area.y - 8
            const bottom = area.y + area.height + 8
            const least = view.originY - (view.topMargin || 0)
            const most = Math.max(least, view.originY + view.contentHeight + (view.bottomMargin || 0) - view.height)
            if (top < view.contentY)
                view.contentY = Math.max(least, top)
            else if (bottom > view.contentY + view.height)
                view.contentY = Math.min(most, bottom - view.height)
            return
        }
    }
}
