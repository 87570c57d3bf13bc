import QtQuick
import Tervane.Controls
import Tervane.Settings

// The body of the allowed-addresses and tags pages: skeleton rows while the user's settings
// load, else the chip list over all the height left and the input part under it.
Item {
    id: root

    property bool isInitUser: false
    property Component chipList: null
    property Component inputPart: null

    Flickable {
        objectName: "settingsListSkeleton"
        anchors.fill: parent
        anchors.margins: Theme.spacing.s16
        visible: root.isInitUser
        contentHeight: skeleton.implicitHeight
        clip: true

        ShimmerWidgetList {
            id: skeleton

            width: parent.width
            count: 5
            itemHeight: 66
        }
    }

    Loader {
        id: listLoader

        anchors.top: parent.top
        anchors.bottom: inputLoader.top
        anchors.bottomMargin: Theme.spacing.s16
        width: parent.width
        active: !root.isInitUser
        sourceComponent: root.chipList
    }

    Loader {
        id: inputLoader

        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing.s16
        x: 16
        width: parent.width - 32
        active: !root.isInitUser
        sourceComponent: root.inputPart
    }
}
