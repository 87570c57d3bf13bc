pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Settings

// The VPN core's own log in a bottom sheet, 60 % of the window high: a header with the line
// count and copy, clear and close buttons, then the lines with the newest at the bottom.
BaseBottomSheet {
    id: root

    required property DebugStore debugStore

    readonly property int lineCount: root.debugStore.logs.length

    signal copyAllTapped()
    signal closeTapped()

    objectName: "debugLogPanel"

    Column {
        width: parent.width
        height: Math.round((root.Window.window ? root.Window.window.height : 640) * 0.6)

        Item {
            id: header

            width: parent.width
            height: 40

            StyledText {
                objectName: "debugLogHeader"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: DeveloperFormat.logHeader(root.lineCount)
                textStyle: Theme.text.text16Bold
                color: Theme.foreground.primary
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                DebugHeaderButton {
                    objectName: "debugLogCopy"
                    tooltip: "Copy all logs"
                    icon: "assets/icons/copy.svg"
                    onTapped: root.copyAllTapped()
                }
                DebugHeaderButton {
                    objectName: "debugLogClear"
                    tooltip: "Clear"
                    icon: "assets/icons/trash.svg"
                    onTapped: root.debugStore.clearLogs()
                }
                DebugHeaderButton {
                    objectName: "debugLogClose"
                    tooltip: "Close"
                    icon: "assets/icons/close.svg"
                    onTapped: root.closeTapped()
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.background.card
        }

        Item {
            width: parent.width
            height: parent.height - header.height - 1

            StyledText {
                objectName: "debugLogEmpty"
                anchors.centerIn: parent
                visible: root.lineCount === 0
                text: "No native logs yet"
                textStyle: Theme.text.text14Regular
                color: Theme.foreground.secondary
            }

            // Laid out from the bottom: the last line sits at the bottom even when few.
            ListView {
                objectName: "debugLogList"
                anchors.fill: parent
                anchors.topMargin: Theme.spacing.s8
                visible: root.lineCount > 0
                clip: true
                verticalLayoutDirection: ListView.BottomToTop
                model: root.lineCount
                boundsBehavior: Flickable.StopAtBounds

                delegate: TextEdit {
                    required property int index

                    objectName: "debugLogLine"
                    width: ListView.view.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    text: DeveloperFormat.masked(root.debugStore.logs[root.lineCount - 1 - index])
                    color: Theme.foreground.primary
                    selectionColor: Theme.input.accent
                    selectedTextColor: Theme.input.colorOnAccent
                    font.family: "monospace"
                    font.pixelSize: 12
                }
            }
        }
    }
}
