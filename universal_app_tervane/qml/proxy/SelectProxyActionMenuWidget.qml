import QtQuick
import Tervane.Controls
import Tervane.Shell

// The bulk screen's bar: its one action with the live count, and cancel. The action is grey and
// inert while it has nothing to act on, and shows a spinner while its work runs.
ActionMenuBottomSheet {
    id: root

    property string actionLabel
    property bool actionEnabled: true
    property bool actionBusy: false

    signal actionTapped()

    objectName: "selectProxyActionMenu"
    hideHandle: true
    secondGroup: [{ text: root.actionLabel, onTap: () => root.actionTapped(), enabled: root.actionEnabled,
                    busy: root.actionBusy }]
}
