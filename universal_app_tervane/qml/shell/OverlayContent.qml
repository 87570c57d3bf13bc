import QtQuick

// Builds an overlay's content from its component (or the component's address) and properties.
Item {
    id: root

    property Component contentComponent: null
    property string contentUrl: ""
    property var contentProperties: ({})
    // The overlay this content belongs to; handed to content that closes itself.
    property int overlayId: -1
    // The QObject owner of the content (the content itself is drawn here); this item when unset.
    property Item owner: null

    property Item item: null

    implicitWidth: root.item ? root.item.implicitWidth : 0
    implicitHeight: root.item ? root.item.implicitHeight : 0

    Component.onCompleted: {
        const component = root.contentComponent !== null ? root.contentComponent
                          : root.contentUrl !== "" ? Qt.createComponent(root.contentUrl) : null
        if (component === null)
            return
        root.item = component.createObject(root.owner !== null ? root.owner : root, root.contentProperties || {})
        if (root.item === null)
            return
        root.item.parent = root
        root.item.width = Qt.binding(() => root.width)
        if ("overlayId" in root.item)
            root.item.overlayId = root.overlayId
    }
    Component.onDestruction: {
        if (root.item !== null)
            root.item.destroy()
    }
}
