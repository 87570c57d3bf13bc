import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// Everything shown over the whole window: modal bottom sheets, dialogs, the desktop's window
// sheets, and the snack bar. The newest overlay has the keyboard (the page under it takes none,
// see Main) and closes on Escape as a tap on its barrier would; the focus then returns to the
// control that opened it.
//
// The desktop's window sheet moves: its backdrop fades in as the sheet slides up from one sheet
// height below its place, easing out; a closed sheet goes back the same way, easing in, after it
// has left the navigation (its content is kept for that motion only, and takes no input).
Item {
    id: root

    required property NavigationService navigation
    // The length of the window sheet's motion, each way.
    property int sheetMotionMs: 200

    // How far a window sheet has come at `phase` (0 away, 1 in place) of its motion.
    function arrivalCurve(phase: real): real {
        return 1 - Math.pow(1 - phase, 3)
    }
    function departureCurve(phase: real): real {
        return Math.pow(phase, 3)
    }

    objectName: "overlayLayer"

    // Closed window sheets on their way out, under the overlays that are still open.
    Item {
        id: departures

        objectName: "overlayDepartures"
        anchors.fill: parent
        enabled: false
    }
    // The owner of every overlay's content, so that a closing sheet's content outlives its overlay.
    Item {
        id: contentOwner

        visible: false
    }

    Component {
        id: departure

        Item {
            id: leaving

            property real phase: 1
            property real sheetHeight: 0
            property Item sheet: null
            // A sheet turned back on its way in keeps the arriving curve, so that it does not jump.
            property bool turnedBack: false
            readonly property real shown: leaving.turnedBack ? root.arrivalCurve(leaving.phase)
                                                             : root.departureCurve(leaving.phase)

            objectName: "overlayDeparture"
            anchors.fill: parent

            function start(): void {
                leaving.sheet.parent = slot
                motion.duration = Math.round(root.sheetMotionMs * leaving.phase)
                motion.start()
            }

            TopRoundedBackdrop {
                objectName: "overlayBarrier"
                anchors.fill: parent
                anchors.topMargin: Theme.spacing.s12
                radius: Theme.radius.r12
                color: Theme.overlay.barrier
                opacity: leaving.shown
            }
            Item {
                id: slot

                objectName: "overlaySheetSlot"
                anchors.bottom: parent.bottom
                width: parent.width
                height: leaving.sheetHeight
                transform: Translate { y: (1 - leaving.shown) * leaving.sheetHeight }
            }
            NumberAnimation {
                id: motion

                target: leaving
                property: "phase"
                to: 0
                onFinished: {
                    leaving.sheet.destroy()
                    leaving.destroy()
                }
            }
        }
    }

    // The opener of each overlay.
    FocusHistory {
        id: openers

        window: root.Window.window
    }

    Repeater {
        model: root.navigation.overlays
        onItemRemoved: (index, item) => item.leave()

        OverlayFocusScope {
            id: overlay

            required property int index
            required property int overlayId
            required property string kind
            required property var contentComponent
            required property string contentUrl
            required property var contentProperties
            required property bool barrierDismissible

            readonly property bool moves: overlay.kind === "windowSheet"
            // The window sheet's motion: 0 below the window, 1 in place.
            property real phase: overlay.moves ? 0 : 1
            readonly property real shown: root.arrivalCurve(overlay.phase)

            // The overlay has left the navigation: a window sheet goes back down with its content.
            function leave(): void {
                const sheet = content.item
                if (!overlay.moves || sheet === null || overlay.phase <= 0)
                    return
                arrival.stop()
                const leaving = departure.createObject(departures, { phase: overlay.phase, sheetHeight: content.height,
                                                                    sheet: sheet, turnedBack: overlay.phase < 1 })
                content.item = null
                sheet.width = sheet.width
                // Qt 6.4's qmllint types createObject's result as QObject.
                leaving.start() // qmllint disable type
            }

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
            settled: overlay.phase >= 1

            NumberAnimation {
                id: arrival

                target: overlay
                property: "phase"
                to: 1
                duration: root.sheetMotionMs
                running: overlay.moves
            }

            // Dialogs and phone sheets dim the whole window; the desktop's window sheet all of it
            // but a strip at the top, under two rounded top corners.
            TopRoundedBackdrop {
                objectName: "overlayBarrier"
                anchors.fill: parent
                anchors.topMargin: overlay.kind === "windowSheet" ? Theme.spacing.s12 : 0
                radius: overlay.kind === "windowSheet" ? Theme.radius.r12 : 0
                color: overlay.kind === "windowSheet" ? Theme.overlay.barrier : Theme.overlay.dialogBarrier
                opacity: overlay.moves ? overlay.shown : 0
                Component.onCompleted: {
                    if (!overlay.moves)
                        opacity = 1
                }
                Behavior on opacity {
                    enabled: !overlay.moves
                    NumberAnimation { duration: FormFactor.isDesktop ? 0 : 200 }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: overlay.closeByUser()
                }
            }

            OverlayContent {
                id: content

                // A dialog whose content says alignsRight stands at the window's right edge.
                readonly property bool alignsRight: overlay.kind === "dialog" && content.item !== null
                                                    // Any page can be the content; only the dialogs that stand right declare alignsRight.
                                                    && content.item.alignsRight === true // qmllint disable type

                objectName: "overlayContent"
                anchors.horizontalCenter: content.alignsRight ? undefined : parent.horizontalCenter
                anchors.right: content.alignsRight ? parent.right : undefined
                anchors.rightMargin: content.alignsRight ? Theme.spacing.s20 : 0
                anchors.verticalCenter: overlay.kind === "dialog" ? parent.verticalCenter : undefined
                anchors.bottom: overlay.kind === "dialog" ? undefined : parent.bottom
                width: overlay.kind === "dialog" ? Math.min(implicitWidth > 0 ? implicitWidth : 320, parent.width - 80)
                                                 : parent.width
                height: Math.min(implicitHeight, parent.height * 0.9)
                contentComponent: overlay.contentComponent
                contentUrl: overlay.contentUrl
                contentProperties: overlay.contentProperties
                overlayId: overlay.overlayId
                owner: contentOwner
                transform: Translate { y: (1 - overlay.shown) * content.height }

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
