pragma Singleton
import QtQuick
import Tervane.Shell

// The connection states of the proxy store's stateProxy, by the names the connect views use.
QtObject {
    readonly property int stateOn: SharedEnums.StateProxy.on
    readonly property int stateOff: SharedEnums.StateProxy.off
    readonly property int stateDisabled: SharedEnums.StateProxy.disabled
    readonly property int statePending: SharedEnums.StateProxy.pending
}
