import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// The sheet that edits the detail proxy's tags or allowed addresses (a ProxyChipKind): the
// chosen chips, a search whose suggestions pop up above the field, the limit note and "Add",
// which sends the whole chosen list. A chip the proxy already carries is removed on the server
// first and goes only when that succeeds.
BaseBottomSheet {
    id: root

    property int kind: ProxyChips.ProxyChipKind.tags
    // ProxyStore: detailProxy, putTags, putAccessips, deleteTag, deleteAccessip and chipRemoveFinished.
    required property QtObject proxyStore
    // SettingsStore: setSearchTags / setSearchAccessip and searchTags / searchAccessips.
    property QtObject settingsStore: null

    signal closed()

    readonly property bool isTags: root.kind === ProxyChips.ProxyChipKind.tags
    readonly property var options: root.settingsStore === null ? []
                                   : (root.isTags ? root.settingsStore.searchTags : root.settingsStore.searchAccessips)
    property bool _popupOpen: false
    property string _query: ""

    function search(query: string) {
        if (root.settingsStore === null)
            return
        if (root.isTags)
            root.settingsStore.setSearchTags(query)
        else
            root.settingsStore.setSearchAccessip(query)
    }

    function chooseSuggestion(item: var) {
        field.inputItem.focus = false
        editor.choose(item)
        root._query = ""
        root._popupOpen = false
    }

    function removeChip(index: int) {
        const chip = editor.chips[index]
        if (editor.isCarried(chip.id))
            root.isTags ? root.proxyStore.deleteTag(chip.item) : root.proxyStore.deleteAccessip(chip.item)
        else
            editor.remove(chip.id)
    }

    function apply() {
        root.isTags ? root.proxyStore.putTags(editor.chosenItems()) : root.proxyStore.putAccessips(editor.chosenItems())
        root.closed()
    }

    objectName: "editProxyChipsWidget"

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

    Column {
        width: parent.width
        spacing: 14

        StyledText {
            objectName: "chipsTitle"
            textStyle: Theme.text.text15Bold
            text: editor.kind >= 0 ? editor.title(L10n.language) : ""
        }

        Flickable {
            width: parent.width
            height: Math.min(chosenChips.implicitHeight, 240)
            contentHeight: chosenChips.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ProxyChipsWrap {
                id: chosenChips

                objectName: "chosenChips"
                width: parent.width
                removable: true
                chips: editor.chips
                onRemoveTapped: index => root.removeChip(index)
            }
        }

        Rectangle {
            objectName: "chipSuggestions"
            width: parent.width
            height: Math.min(suggestionColumn.implicitHeight + 2, 140)
            visible: root._popupOpen && root.options.length > 0
            radius: 8
            color: "#FF1E2127"
            border.color: "#FF333842"
            clip: true

            Flickable {
                anchors.fill: parent
                anchors.margins: 1
                contentHeight: suggestionColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: suggestionColumn

                    width: parent.width

                    Repeater {
                        model: root.options

                        CustomInkWell {
                            id: suggestion

                            required property var modelData

                            objectName: "chipSuggestion"
                            width: suggestionColumn.width
                            height: 36
                            onTapped: root.chooseSuggestion(suggestion.modelData)
                            Accessible.role: Accessible.Button
                            Accessible.name: suggestion.modelData.value

                            StyledText {
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: Theme.text.text13SemiBold
                                text: suggestion.modelData.value
                            }
                        }
                    }
                }
            }
        }

        DefaultTextField {
            id: field

            objectName: "chipSearchField"
            width: parent.width
            enabled: !editor.isFull
            maxLines: 1
            showBorder: true
            accessibleName: editor.kind >= 0 ? editor.title(L10n.language) : ""
            text: root._query
            onEdited: text => {
                root._query = text
                root.search(text)
                root._popupOpen = true
            }
            onInputFocusedChanged: {
                if (field.inputFocused)
                    root._popupOpen = true
            }
        }

        Column {
            width: parent.width
            spacing: 4

            StyledText {
                objectName: "chipsLimitNote"
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.text.text13SemiBold
                color: "#FFCBCBCB"
                text: editor.kind >= 0 ? editor.limitNote(L10n.language) : ""
            }
            StyledText {
                objectName: "chipsWarning"
                width: parent.width
                wrapMode: Text.Wrap
                visible: text !== ""
                textStyle: Theme.text.text13SemiBold
                color: "#FFE23A3A"
                text: editor.kind >= 0 ? editor.warning(L10n.language) : ""
            }
        }

        DefaultTextButtonWidget {
            objectName: "chipsApply"
            width: parent.width
            type: ButtonType.quaternary
            text: L10n.tr2("Добавить", "Add")
            onTapped: root.apply()
        }
    }
}
