import QtQuick
import Tervane.Controls
import Tervane.Shell

// Shown for a location that matches no route.
Rectangle {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    objectName: "routeErrorPage"
    color: Theme.background.page

    InformationStateWidget {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        title: L10n.tr2("Страница не найдена", "Page not found")
        text: root.routeEntry.path
        hasButtonAction: false
        backgroundColor: Theme.background.card
    }
}
