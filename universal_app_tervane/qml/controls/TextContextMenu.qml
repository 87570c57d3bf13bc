pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// The right-click menu of a text input: cut, copy, paste, select all.
Popup {
    id: root

    // A TextInput or TextEdit. QML has no type that both are, so qmllint cannot check what this
    // menu reads of it.
    property Item target: null
    // qmllint disable type
    readonly property bool _obscured: root.target !== null && root.target.echoMode !== undefined
                                      && root.target.echoMode !== TextInput.Normal
    readonly property bool _hasSelection: root.target !== null && root.target.selectedText !== ""
    readonly property bool _editable: root.target !== null && !root.target.readOnly && root.target.enabled

    function _entries(): var {
        return [
            { key: "cut", text: L10n.tr2("Вырезать", "Cut"), on: root._editable && root._hasSelection && !root._obscured },
            { key: "copy", text: L10n.tr2("Копировать", "Copy"), on: root._hasSelection && !root._obscured },
            { key: "paste", text: L10n.tr2("Вставить", "Paste"), on: root._editable && root.target.canPaste },
            { key: "selectAll", text: L10n.tr2("Выделить всё", "Select all"), on: root.target !== null && root.target.text !== "" }
        ]
    }

    function _run(key: string): void {
        if (key === "cut")
            root.target.cut()
        else if (key === "copy")
            root.target.copy()
        else if (key === "paste")
            root.target.paste()
        else if (key === "selectAll")
            root.target.selectAll()
        root.close()
    }

    padding: Theme.spacing.s4
    modal: false
    focus: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radius.r8
        color: Theme.background.card
        border.width: 1
        border.color: Theme.background.raised
    }

    // An id inside makes Popup build its content at once instead of deferred: wanted, the entries
    // are laid out as the menu opens.
    contentItem: Column { // qmllint disable deferred-property-id
        Repeater {
            model: root.visible ? root._entries() : []

            Rectangle {
                id: entry

                required property var modelData

                width: 160
                height: 30
                radius: Theme.radius.r6
                color: entryArea.containsMouse && entry.modelData.on ? Theme.background.raised : "transparent"

                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10
                    text: entry.modelData.text
                    textStyle: Theme.text.text13Regular
                    color: entry.modelData.on ? Theme.foreground.primary : Theme.foreground.disabled
                }

                MouseArea {
                    id: entryArea

                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: entry.modelData.on
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._run(entry.modelData.key)
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: entry.modelData.text
                }
            }
        }
    }
}
