import QtQuick

// Builds an overlay's content from its component (or the component's address) and properties.
Item {
    id: root

    property Component contentComponent: null
    property string contentUrl: ""
    property var contentProperties: ({})

    property Item item: null

    implicitWidth: root.item ? root.item.implicitWidth : 0
    implicitHeight: root.item ? root.item.implicitHeight : 0

    Component.onCompleted: {
        const component = root.contentComponent !== null ? root.contentComponent
                          : root.contentUrl !== "" ? Qt.createComponent(root.contentUrl) : null
        if (component === null)
            return
        root.item = component.createObject(root, root.contentProperties || {})
        if (root.item !== null)
            root.item.width = Qt.binding(() => root.width)
    }
    Component.onDestruction: {
        if (root.item !== null)
            root.item.destroy()
    }
}
