import QtQuick
import Tervane.Controls
import Tervane.Proxy

// The sheet that edits the detail proxy's tags (kind 0) or allowed addresses (kind 1): the
// chosen chips, a search whose suggestions pop up above the field, the limit note and "Add",
// which sends the whole chosen list. A chip the proxy already carries is removed on the server
// first and goes only when that succeeds, so the chosen list is the editor's, not the sheet's.
FilterWithSearchWidget {
    id: root

    property int kind: 0
    // ProxyStore: detailProxy, applyChips, removeChip and chipRemoveFinished.
    required property QtObject proxyStore
    // SettingsStore: requestSearchTags / requestSearchAccessip and searchTags / searchAccessips.
    property QtObject settingsStore: null

    signal closed()

    readonly property bool isTags: root.kind === 0

    function removeEditorChip(index: int): void {
        const chip = editor.chips[index]
        if (editor.isCarried(chip.id))
            root.proxyStore.removeChip(root.kind, chip.item)
        else
            editor.remove(chip.id)
    }

    objectName: "editProxyChipsWidget"
    maxHeight: 10000
    title: editor.kind >= 0 ? editor.title(L10n.language) : ""
    limitText: editor.kind >= 0 ? editor.limitNote(L10n.language) : ""
    warningText: editor.kind >= 0 ? editor.warning(L10n.language) : ""
    applyText: L10n.tr2("Добавить", "Add")
    options: root.settingsStore === null ? []
             : (root.isTags ? root.settingsStore.searchTags : root.settingsStore.searchAccessips)
    itemLabel: item => item.value
    searchHandler: query => {
        if (root.settingsStore === null)
            return
        if (root.isTags)
            root.settingsStore.requestSearchTags(query)
        else
            root.settingsStore.requestSearchAccessip(query)
    }
    followsSuggestions: true
    suggestionHeight: 36
    isFull: editor.isFull
    chooseHandler: item => editor.choose(item)
    applyHandler: () => {
        root.proxyStore.applyChips(root.kind, editor.chosenItems())
        root.closed()
    }
    chipAreaMaxHeight: 240
    chipArea: ProxyChipsWrap {
        objectName: "chosenChips"
        removable: true
        chips: editor.chips
        onRemoveTapped: index => root.removeEditorChip(index)
    }
    partNames: ({
        "title": "chipsTitle", "chip": "proxyChip", "suggestions": "chipSuggestions",
        "suggestion": "chipSuggestion", "field": "chipSearchField", "limit": "chipsLimitNote",
        "warning": "chipsWarning", "apply": "chipsApply"
    })

    Component.onCompleted: {
        editor.start(root.proxyStore.detailProxy)
        root.search("")
    }

    ProxyChipsEditor {
        id: editor

        kind: root.kind
    }

    Connections {
        target: root.proxyStore
        ignoreUnknownSignals: true

        function onChipRemoveFinished(kind: int, id: var, removed: bool) {
            if (kind === root.kind)
                editor.onServerRemoval(id, removed)
        }
    }
}
