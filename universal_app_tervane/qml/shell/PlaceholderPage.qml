import QtQuick
import Tervane.Controls
import Tervane.Shell

// The page of a route whose screen is not part of the program yet: it names the route's path.
Rectangle {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    objectName: "placeholderPage"
    color: Theme.background.page
    Accessible.role: Accessible.Pane
    Accessible.name: root.routeEntry.path

    StyledText {
        objectName: "placeholderPath"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        text: root.routeEntry.path
        textStyle: Theme.text.text16Bold
        color: Theme.foreground.secondary
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
    }
}
