import QtQuick
import Tervane.Controls
import Tervane.Shell

// The bulk screen's bar: its one action with the live count, and cancel.
ActionMenuBottomSheet {
    id: root

    property string actionLabel

    signal actionTapped()

    objectName: "selectProxyActionMenu"
    hideHandle: true
    secondGroup: [{ text: root.actionLabel, onTap: () => root.actionTapped() }]
}
