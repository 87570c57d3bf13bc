import QtQuick
import Tervane.Shell

// The connect tab's place for the developer strip. The strip belongs to the settings module, which
// itself uses this module, so it is loaded by its address. The slot is as high as the strip, and
// so 0 high while the strip is empty: the tab's gaps stay as they are.
Loader {
    id: root

    // Handed on to the strip.
    property DebugStore debugStore: null
    property ProxyStore proxyStore: null
    property NavigationService navigation: null

    objectName: "debugStripSlot"
    // Qt 6.4's qmllint types Loader.item as QObject.
    height: root.item ? root.item.implicitHeight : 0 // qmllint disable type
    // A container without developer mode has no developer store: nothing to show.
    active: root.debugStore !== null
    source: "qrc:/Tervane/Settings/DebugView.qml"
    onLoaded: {
        root.item.debugStore = Qt.binding(() => root.debugStore)
        root.item.proxyStore = Qt.binding(() => root.proxyStore)
        root.item.navigation = Qt.binding(() => root.navigation)
    }
}
