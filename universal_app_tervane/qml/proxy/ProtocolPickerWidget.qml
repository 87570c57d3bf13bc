pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// The protocols the current proxy offers, one cell each; a tap chooses one. While connected each
// cell shows its latency and a button measures them again. Dimmed and deaf while a connect or
// disconnect runs; nothing at all without a selection or without protocols.
Rectangle {
    id: root

    required property ProxyStore store

    readonly property var protocols: root.store.availableProtocolsForCurrent
    readonly property int stateProxy: root.store.stateProxy
    readonly property bool isShown: root.stateProxy !== ProxyState.stateDisabled && root.protocols.length > 0
    readonly property bool isConnected: root.stateProxy === ProxyState.stateOn
    readonly property bool isPending: root.stateProxy === ProxyState.statePending

    objectName: "protocolPicker"
    visible: root.isShown
    implicitHeight: root.isShown ? cells.implicitHeight + 20 : 0
    implicitWidth: root.isShown ? 336 : 0
    color: Theme.background.card
    opacity: root.isPending ? 0.55 : 1
    enabled: !root.isPending

    Row {
        id: cells

        x: 16
        y: 10
        width: root.width - 32 - (refresh.visible ? refresh.width + 4 : 0)
        spacing: Theme.spacing.s6

        Repeater {
            model: root.isShown ? root.protocols : []

            ProtocolCell {
                required property var modelData

                width: (cells.width - cells.spacing * (root.protocols.length - 1)) / root.protocols.length
                protocol: modelData
                isEffective: modelData === root.store.effectiveProtocol
                latencyMs: root.store.protocolLatencies[modelData] ?? null
                isConnected: root.isConnected
                isTestingLatency: root.store.isTestingLatency
                onTapped: root.store.selectProtocol(modelData)
            }
        }
    }

    CustomInkWell {
        id: refresh

        objectName: "latencyRefreshButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s16
        anchors.verticalCenter: cells.verticalCenter
        width: 26
        height: 26
        visible: root.isConnected
        enabled: !root.isPending && !root.store.isTestingLatency
        hasAction: refresh.enabled
        onTapped: root.store.testCurrentCountryLatency()
        Accessible.role: Accessible.Button
        Accessible.name: L10n.tr2("Проверить задержку", "Test latency")
        Accessible.onPressAction: root.store.testCurrentCountryLatency()
        ToolTip.visible: refresh.containsMouse
        ToolTip.delay: 500
        ToolTip.text: L10n.tr2("Проверить задержку", "Test latency")

        LoadingIndicator {
            objectName: "latencyProgress"
            anchors.centerIn: parent
            visible: root.store.isTestingLatency
            size: 13
            color: Theme.foreground.secondary
        }

        LatencyRefreshIcon {
            objectName: "latencyRefreshIcon"
            anchors.centerIn: parent
            visible: !root.store.isTestingLatency
            width: 17
            height: 17
            color: Theme.foreground.secondary
        }
    }
}
