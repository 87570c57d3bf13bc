import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// The speed test and proxy check tiles side by side, 14 apart and of equal height.
Row {
    id: root

    required property SettingsStore store
    property string location: ""
    property real tileWidth: 161
    // Phone tiles are never shown selected.
    property bool showSelection: true

    spacing: Theme.spacing.s14

    CheckContentButtonWidget {
        id: speedTile

        width: root.tileWidth
        height: Math.max(speedTile.implicitHeight, proxyTile.implicitHeight)
        store: root.store
        block: Bloks.SettingsBloks.checkSpeed
        location: root.location
        selected: root.showSelection && root.store.selectedBlock === Bloks.SettingsBloks.checkSpeed
    }

    CheckContentButtonWidget {
        id: proxyTile

        width: root.tileWidth
        height: speedTile.height
        store: root.store
        block: Bloks.SettingsBloks.checkProxy
        location: root.location
        selected: root.showSelection && root.store.selectedBlock === Bloks.SettingsBloks.checkProxy
    }
}
