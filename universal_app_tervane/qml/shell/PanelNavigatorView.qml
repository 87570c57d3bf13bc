import QtQuick
import Tervane.Shell

// The side panel's own navigator beside the connect tab: it starts at "/my_proxy" each time it
// appears, and its sheets cover the panel column only.
Item {
    id: root

    required property ShellScope scope

    readonly property PanelNavigator panel: root.scope.lookup("PanelNavigator")

    objectName: "panelNavigator"
    clip: true
    // Focus moves between the panel's controls and stops at its edges.
    activeFocusOnTab: false

    Component.onCompleted: root.panel.attach()
    Component.onDestruction: root.panel.detach()

    RouterHost {
        anchors.fill: parent
        pages: root.panel.pages
        scope: root.scope
    }

    OverlaySheets {
        anchors.fill: parent
        model: root.panel.sheets
    }
}
