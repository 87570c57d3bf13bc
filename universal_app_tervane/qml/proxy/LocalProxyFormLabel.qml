import QtQuick
import Tervane.Controls
import Tervane.Proxy

// A label of the local-proxy form: 10 above and 14 below unless compact.
Item {
    id: root

    property string text
    property bool compact: false

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + (root.compact ? 0 : 24)

    StyledText {
        id: label

        y: root.compact ? 0 : 10
        textStyle: Theme.text.text18Bold
        text: root.text
    }
}
