import QtQuick
import QtQuick.Window
import Tervane.Controls
import Tervane.Shell

// The root window: the routed content with everything shown over it. The theme follows the root
// view's theme mode and changes over 200 ms.
Window {
    id: root

    required property RootView app

    objectName: "rootWindow"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 640
    visible: true
    title: "Tervane"
    color: Theme.background.page

    Behavior on color {
        ColorAnimation { duration: 200 }
    }

    RouterHost {
        objectName: "rootRouterHost"
        anchors.fill: parent
        // Under an open overlay the page takes no keys and is no stop of the keyboard walk.
        enabled: root.app.navigation.overlays.count === 0
        pages: root.app.router.pages
        scope: root.app.scope
    }

    OverlayLayer {
        anchors.fill: parent
        navigation: root.app.navigation
    }
}
