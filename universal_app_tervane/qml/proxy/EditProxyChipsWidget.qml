import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The sheet that edits the detail proxy's tags or allowed addresses (a ProxyChipKind): the
// chosen chips, a search whose suggestions pop up above the field, the limit note and "Add",
// which sends the whole chosen list. A chip the proxy already carries is removed on the server
// first and goes only when that succeeds, so the chosen list is the editor's, not the sheet's.
// While a change of its kind is on its way the editor is busy; opened during one, it starts over
// from the proxy's list once that change has landed, so a second change never drops the first's.
FilterWithSearchWidget {
    id: root

    property int kind: ProxyChips.ProxyChipKind.tags
    // The proxy whose tags or allowed addresses are edited.
    required property ProxyStore proxyStore
    // The account's tags and addresses offered.
    property SettingsStore settingsStore: null

    signal closed()

    readonly property bool isTags: root.kind === ProxyChips.ProxyChipKind.tags
    readonly property bool isSaving: root.isTags ? root.proxyStore.isSavingTags === true
                                                 : root.proxyStore.isSavingAccessips === true
    // Opened while a change was on its way: the proxy's list is about to change.
    property bool _startsOverWhenSaved: false

    function removeEditorChip(index: int): void {
        const chip = editor.chips[index]
        if (editor.isCarried(chip.id))
            root.isTags ? root.proxyStore.deleteTag(chip.item) : root.proxyStore.deleteAccessip(chip.item)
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
            root.settingsStore.setSearchTags(query)
        else
            root.settingsStore.setSearchAccessip(query)
    }
    followsSuggestions: true
    suggestionHeight: 36
    isFull: editor.isFull
    isBusy: root.isSaving
    chooseHandler: item => editor.choose(item)
    applyHandler: () => {
        root.isTags ? root.proxyStore.putTags(editor.chosenItems()) : root.proxyStore.putAccessips(editor.chosenItems())
        root.closed()
    }
    chipAreaMaxHeight: 240
    chipArea: ProxyChipsWrap {
        objectName: "chosenChips"
        removable: !root.isSaving
        chips: editor.chips
        onRemoveTapped: index => root.removeEditorChip(index)
    }
    partNames: ({
        "title": "chipsTitle", "chip": "proxyChip", "suggestions": "chipSuggestions",
        "suggestion": "chipSuggestion", "field": "chipSearchField", "limit": "chipsLimitNote",
        "warning": "chipsWarning", "apply": "chipsApply"
    })

    onIsSavingChanged: {
        if (!root.isSaving && root._startsOverWhenSaved) {
            root._startsOverWhenSaved = false
            editor.start(root.proxyStore.detailProxy)
        }
    }

    Component.onCompleted: {
        editor.start(root.proxyStore.detailProxy)
        root._startsOverWhenSaved = root.isSaving
        root.search("")
    }

    ProxyChipsEditor {
        id: editor

        kind: root.kind
    }

    Connections {
        target: root.proxyStore
        ignoreUnknownSignals: true

        function onChipRemoveFinished(kind: int, id: string, removed: bool): void {
            if (kind === root.kind)
                editor.onServerRemoval(id, removed)
        }
    }
}
