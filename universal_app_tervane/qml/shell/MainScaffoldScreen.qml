import QtQuick
import Tervane.Controls

// The scaffold of every screen: the background picture when asked for (the phone or the desktop
// one), the top bar when given, the body below it and an optional floating button.
Rectangle {
    id: root

    property bool showBackground: false
    property bool isMobileBackground: false
    property Component topBar: null
    property Component floatingButton: null
    // Centred at the bottom unless told otherwise.
    property int floatingButtonAlignment: Qt.AlignHCenter | Qt.AlignBottom
    default property alias body: bodySlot.data

    // What the glass panels on this screen blur.
    readonly property Item glassBackdrop: root.showBackground ? background : null

    objectName: "mainScaffold"
    color: Theme.background.page

    ImageBuilder {
        id: background

        objectName: "scaffoldBackground"
        anchors.fill: parent
        visible: root.showBackground
        imageWidth: parent.width
        imageHeight: parent.height
        source: root.showBackground
                ? (root.isMobileBackground ? "assets/images/background.svg" : "assets/images/background_desktop.svg")
                : ""
        fit: "cover"
        // Two soft radial gradients on a flat colour: rendered at a quarter of the drawn size and
        // scaled up, they look the same and hold a sixteenth of the pixels.
        renderScale: 0.25
        errorComponent: Item {}
    }

    Loader {
        id: topBarLoader

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        sourceComponent: root.topBar
        // Qt 6.4's qmllint types Loader.item as QObject.
        height: item ? item.implicitHeight : 0 // qmllint disable type
    }

    Item {
        id: bodySlot

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBarLoader.bottom
        anchors.bottom: parent.bottom
    }

    Loader {
        sourceComponent: root.floatingButton
        x: (root.floatingButtonAlignment & Qt.AlignLeft) ? 16
           : (root.floatingButtonAlignment & Qt.AlignRight) ? parent.width - width - 16
           : (parent.width - width) / 2
        y: parent.height - height - 16
    }
}
