import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The developer strip of the connect tab: while the core-log flag is on, a right-aligned pair of
// round buttons for the core's log sheet and the mock endpoint sheet; otherwise nothing. The first
// time it has both stores it hands the debug store the main shell's VPN core.
Item {
    id: root

    // DebugStore, ProxyStore (its VPN core) and NavigationService (the sheets and snack bars).
    property DebugStore debugStore: null
    property ProxyStore proxyStore: null
    property NavigationService navigation: null
    // The clipboard the log sheet copies to (TextClipboard).
    property QtObject clipboard: DebugClipboard

    readonly property bool shown: root.debugStore !== null && root.debugStore.isSingBoxLogsEnabled
    property bool _coreHandedOver: false
    // Store changes before completion are left to onCompleted: property defaults are still being set.
    property bool _completed: false
    property int _sheetId: -1

    objectName: "debugView"
    implicitWidth: row.implicitWidth
    implicitHeight: root.shown ? row.implicitHeight : 0

    function _handOverCore(): void {
        if (root._coreHandedOver || root.debugStore === null || root.proxyStore === null)
            return
        root._coreHandedOver = true
        root.debugStore.setVpnCoreFrom(root.proxyStore)
    }
    onDebugStoreChanged: if (root._completed) root._handOverCore()
    onProxyStoreChanged: if (root._completed) root._handOverCore()
    Component.onCompleted: {
        root._completed = true
        root._handOverCore()
    }

    function openLogSheet(): void {
        if (root.navigation === null)
            return
        root.closeSheet()
        root.debugStore.startLogPolling()
        const store = root.debugStore
        // Polling ends with the sheet, however it is closed.
        root._sheetId = root.navigation.showBottomSheet(logSheet, {}, () => {
            root._sheetId = -1
            if (store)
                store.stopLogPolling()
        })
    }

    function openMockSheet(): void {
        if (root.navigation === null)
            return
        root.closeSheet()
        root._sheetId = root.navigation.showBottomSheet(mockSheet, {}, () => root._sheetId = -1)
    }

    function closeSheet(): void {
        if (root._sheetId < 0 || root.navigation === null)
            return
        const id = root._sheetId
        root._sheetId = -1
        root.navigation.overlays.close(id)
    }

    function copyLogs(): void {
        const text = DeveloperFormat.masked(root.debugStore.logsText)
        root.closeSheet()
        // The clipboard is a singleton whose class has no QML name of its own.
        root.clipboard.setText(text) // qmllint disable type
        root.navigation.showSnackBar("Logs copied to clipboard", 3)
    }

    Row {
        id: row

        anchors.right: parent.right
        spacing: Theme.spacing.s10
        visible: root.shown

        DebugButton {
            objectName: "debugLogButton"
            icon: "assets/icons/bug.svg"
            accessibleName: "Logs"
            onTapped: root.openLogSheet()
        }

        DebugButton {
            objectName: "debugMockButton"
            icon: "assets/icons/key.svg"
            accessibleName: "Mock Connection"
            isActive: root.debugStore !== null && root.debugStore.useMockEndpoint
            onTapped: root.openMockSheet()
        }
    }

    Component {
        id: logSheet

        DebugLogPanel {
            debugStore: root.debugStore
            onCopyAllTapped: root.copyLogs()
            onCloseTapped: root.closeSheet()
        }
    }

    Component {
        id: mockSheet

        MockConnectionPanel {
            debugStore: root.debugStore
            onCloseTapped: root.closeSheet()
        }
    }

    // "Saved" only once the write has ended; a failed write keeps the sheet open and says so.
    Connections {
        target: root.debugStore
        ignoreUnknownSignals: true

        function onMockDataSaved(): void {
            root.closeSheet()
            if (root.navigation !== null)
                root.navigation.showSnackBar("Mock connection saved", 3)
        }

        function onMockDataNotSaved(): void {
            if (root.navigation !== null)
                root.navigation.showSnackBar("Mock connection was not saved", 3, SnackBar.SnackBarType.error)
        }
    }
}
