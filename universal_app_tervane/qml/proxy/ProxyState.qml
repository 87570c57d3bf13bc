pragma Singleton
import QtQuick

// The connection states as the proxy state reports them (StateProxy, by index).
QtObject {
    readonly property int stateOn: 0
    readonly property int stateOff: 1
    readonly property int stateDisabled: 2
    readonly property int statePending: 3
}
