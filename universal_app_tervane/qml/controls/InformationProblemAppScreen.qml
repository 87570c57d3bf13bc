import QtQuick

// A full page for a problem of the whole program (no internet): the background picture with a
// card of title and text in its centre.
Rectangle {
    id: root

    property string title
    property string text

    color: Theme.background.page
    Accessible.role: Accessible.Pane
    Accessible.name: root.title

    ImageBuilder {
        anchors.fill: parent
        imageWidth: parent.width
        imageHeight: parent.height
        source: "assets/images/background.png"
        fit: "cover"
        errorComponent: Item {}
    }

    InformationStateWidget {
        objectName: "problemCard"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        title: root.title
        text: root.text
        hasButtonAction: false
        backgroundColor: Theme.background.card
    }
}
