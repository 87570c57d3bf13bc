import QtQuick
import Tervane.Controls
import Tervane.Proxy

// One protocol of the picker: its name, white when it is the one in use, and while connected its
// measured latency underneath.
CustomInkWell {
    id: root

    required property int protocol
    property bool isEffective: false
    // Milliseconds, 0 for a timed-out test, or null when nothing is measured.
    property var latencyMs: null
    property bool isConnected: false
    property bool isTestingLatency: false

    readonly property string label: ConnectTabFormat.protocolLabel(root.protocol)
    readonly property string latencyText: ConnectTabFormat.latencyText(root.latencyMs, root.isTestingLatency,
                                                                       L10n.language)
    readonly property color latencyColor: ConnectTabFormat.latencyColor(root.latencyMs)

    objectName: "protocolCell"
    implicitHeight: column.implicitHeight + 12
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: root.isEffective
    Accessible.name: root.isConnected ? root.label + ", " + root.latencyText : root.label
    Accessible.onPressAction: root.tapped()

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width
        spacing: Theme.spacing.s2

        StyledText {
            objectName: "protocolLabel"
            width: parent.width
            text: root.label
            textStyle: Theme.text.tight13SemiBold
            color: root.isEffective ? Theme.foreground.primary : Theme.foreground.secondary
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        StyledText {
            objectName: "protocolLatency"
            width: parent.width
            visible: root.isConnected
            text: root.latencyText
            textStyle: Theme.text.tight11Regular
            color: root.latencyColor
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
