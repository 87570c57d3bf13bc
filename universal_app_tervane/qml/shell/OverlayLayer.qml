import QtQuick
import Tervane.Controls
import Tervane.Shell

// Everything shown over the whole window: modal bottom sheets, dialogs, the desktop's window
// sheets, and the snack bar. The newest overlay has the keyboard (the page under it takes none,
// see Main) and closes on Escape as a tap on its barrier would; the focus then returns to the
// control that opened it.
Item {
    id: root

    required property NavigationService navigation

    objectName: "overlayLayer"

    // The opener of each overlay.
    FocusHistory {
        id: openers

        window: root.Window.window
    }

    Repeater {
        model: root.navigation.overlays

        OverlayFocusScope {
            id: overlay

            required property int index
            required property int overlayId
            required property string kind
            required property var contentComponent
            required property string contentUrl
            required property var contentProperties
            required property bool barrierDismissible

            function closeByUser(): void {
                // The desktop window sheet closes like any other route, through pop.
                if (overlay.kind === "windowSheet")
                    root.navigation.pop()
                else
                    root.navigation.overlays.dismiss(overlay.overlayId)
            }

            objectName: "overlay_" + overlay.kind
            anchors.fill: parent
            focusHistory: openers
            // Only the newest overlay takes keys and taps.
            enabled: overlay.index === root.navigation.overlays.count - 1
            onEscapePressed: overlay.closeByUser()

            // Dialogs and phone sheets dim the whole window.
            Rectangle {
                objectName: "overlayBarrier"
                anchors.fill: parent
                anchors.topMargin: overlay.kind === "windowSheet" ? 12 : 0
                radius: overlay.kind === "windowSheet" ? 12 : 0
                color: overlay.kind === "windowSheet" ? Qt.rgba(0, 0, 0, 0.6) : Qt.rgba(0, 0, 0, 0.54)
                opacity: 0
                Component.onCompleted: opacity = 1
                Behavior on opacity { NumberAnimation { duration: FormFactor.isDesktop ? 0 : 200 } }

                MouseArea {
                    anchors.fill: parent
                    onClicked: overlay.closeByUser()
                }
            }

            OverlayContent {
                id: content

                // A dialog whose content says alignsRight stands at the window's right edge.
                readonly property bool alignsRight: overlay.kind === "dialog" && content.item !== null
                                                    && content.item.alignsRight === true

                objectName: "overlayContent"
                anchors.horizontalCenter: content.alignsRight ? undefined : parent.horizontalCenter
                anchors.right: content.alignsRight ? parent.right : undefined
                anchors.rightMargin: content.alignsRight ? 20 : 0
                anchors.verticalCenter: overlay.kind === "dialog" ? parent.verticalCenter : undefined
                anchors.bottom: overlay.kind === "dialog" ? undefined : parent.bottom
                width: overlay.kind === "dialog" ? Math.min(implicitWidth > 0 ? implicitWidth : 320, parent.width - 80)
                                                 : parent.width
                height: Math.min(implicitHeight, parent.height * 0.9)
                contentComponent: overlay.contentComponent
                contentUrl: overlay.contentUrl
                contentProperties: overlay.contentProperties
                overlayId: overlay.overlayId

                // Taps inside the content never reach the barrier.
                MouseArea {
                    anchors.fill: parent
                    z: -1
                }
            }
        }
    }

    SnackBarHost {
        anchors.fill: parent
        queue: root.navigation.snackBars
    }
}
