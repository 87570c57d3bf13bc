import QtQuick
import QtQuick.Controls.Basic

// The thin yellow scrollbar, always shown and draggable. Attach it to a Flickable
// (ScrollBar.vertical: CustomScrollBar {}). It appears from the second frame on, once the view
// it follows has been laid out.
ScrollBar {
    id: root

    property color trackColor: Theme.foreground.tertiary
    // False until the first frame has been drawn; then true for good.
    property bool isReady: false
    // False hides the bar altogether (a list that shows none).
    property bool shown: true

    policy: ScrollBar.AlwaysOn
    interactive: true
    visible: root.shown && root.isReady && root.size < 1
    padding: 0
    minimumSize: root.size > 0 && root.height > 0 ? Math.min(1, 24 / root.height) : 0
    implicitWidth: 3
    Accessible.role: Accessible.ScrollBar
    Accessible.name: L10n.tr2("Полоса прокрутки", "Scroll bar")

    contentItem: Rectangle {
        objectName: "scrollThumb"
        implicitWidth: 3
        implicitHeight: 24
        radius: Theme.radius.pill
        color: Theme.foreground.accent
    }

    background: Rectangle {
        objectName: "scrollTrack"
        implicitWidth: 3
        radius: Theme.radius.pill
        color: root.trackColor
    }

    Connections {
        target: root.isReady ? null : root.Window.window
        function onFrameSwapped(): void {
            root.isReady = true
        }
    }
}
