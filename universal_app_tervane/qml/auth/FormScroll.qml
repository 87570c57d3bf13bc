import QtQuick
import Tervane.Controls

// The body of a sign-in form: its heading and fields one under the other, scrolling only when
// they do not fit.
Flickable {
    id: root

    default property alias content: column.data

    contentWidth: root.width
    contentHeight: column.implicitHeight
    interactive: root.contentHeight > root.height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        width: root.width
        spacing: Theme.spacing.s16
    }
}
