import QtQuick
import Tervane.Controls
import Tervane.Settings

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The chips of a list the account keeps on the server, wrapped over lines, each with a close
// cross that asks to delete it. The list always scrolls; when a scroll brings the end within
// reach (see SettingsScreensFormat.wantsNextPage) and no page is loading, it asks for the next
// page. A white spinner follows the chips while a page loads. When the first page could not be
// loaded, an error with a retry stands in place of the chips.
Flickable {
    id: root

    // Each chip as { id, value } and, for coloured chips, { foreground, background }.
    property var chips: []
    property bool isLoadingPage: false
    property color chipColor: Theme.background.raised
    property bool isLoadFailed: false
    property string loadErrorTitle
    // The ids (as text) of the chips whose deletion runs.
    property var busyIds: []

    readonly property bool showsLoadError: root.isLoadFailed && root.chips.length === 0

    signal removeTapped(var id)
    signal nextPageWanted()
    signal retryTapped()

    objectName: "settingsChipList"
    clip: true
    flickableDirection: Flickable.VerticalFlick
    contentWidth: width
    contentHeight: content.implicitHeight + 32
    onContentYChanged: {
        if (SettingsScreensFormat.wantsNextPage(root.contentY, root.contentHeight - root.height, root.isLoadingPage))
            root.nextPageWanted()
    }

    Column {
        id: content

        x: 16
        y: 16
        width: root.width - 32
        spacing: Theme.spacing.s10

        Loader {
            width: parent.width
            active: root.showsLoadError
            visible: active
            sourceComponent: LoadErrorState {
                objectName: root.objectName + "LoadError"
                title: root.loadErrorTitle
                isBusy: root.isLoadingPage
                onRetryTapped: root.retryTapped()
            }
        }

        Flow {
            id: flow

            width: parent.width
            spacing: Theme.spacing.s5

            Repeater {
                model: root.chips

                // Flow has one spacing: the lines' extra gap is each chip's bottom margin.
                Item {
                    id: chipCell

                    required property var modelData

                    implicitWidth: chip.implicitWidth
                    implicitHeight: chip.implicitHeight + 5

                    BadgeChipWidget {
                        id: chip

                        objectName: "settingsChip"
                        text: chipCell.modelData.value
                        removable: true
                        textColor: chipCell.modelData.foreground !== undefined ? chipCell.modelData.foreground
                                                                               : Theme.foreground.primary
                        backgroundColor: chipCell.modelData.background !== undefined ? chipCell.modelData.background
                                                                                     : root.chipColor
                        iconColor: Theme.icon.primary
                        isBusy: root.busyIds.indexOf(String(chipCell.modelData.id)) >= 0
                        onRemoved: root.removeTapped(chipCell.modelData.id)
                    }
                }
            }
        }

        LoadingIndicator {
            objectName: "chipPageSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.isLoadingPage && !root.showsLoadError
            size: 20
            strokeWidth: 3
        }
    }
}
