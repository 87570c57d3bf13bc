import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The user's note on the detail proxy: read, or edited with "Cancel" and "Save changes". Edit
// mode, the typed text and the save belong to the proxy store.
Item {
    id: root

    // The proxy whose notes are shown and edited.
    required property ProxyStore store
    property bool inPanel: false

    // The page is to close; edit mode has already been left.
    signal closeRequested()

    // The proxy this page was opened for: edit mode is this page's only while the store still
    // shows that proxy.
    property var _openedFor: null

    function back(): void {
        if (root.store.isEditingNotes)
            root.store.toggleIsEditingNotes()
        root.closeRequested()
    }

    // Any other road out (a tab switch, the panel reset) leaves edit mode too, so no proxy's
    // notes open in edit mode with this one's text.
    function _leaveEditing(): void {
        if (root.store && root.store.isEditingNotes && root._openedFor !== null
                // Qt 6.4's qmllint knows no qint64 property type.
                && root.store.detailProxy.id === root._openedFor) // qmllint disable type
            root.store.toggleIsEditingNotes()
    }

    objectName: "notesScreen"
    // Qt 6.4's qmllint knows no qint64 property type.
    Component.onCompleted: root._openedFor = root.store.detailProxy.id // qmllint disable type
    Component.onDestruction: root._leaveEditing()
    // Escape goes back as the back link does: out of edit mode first.
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        root.back()
    }

    Component {
        id: pencil

        CustomInkWell {
            objectName: "notesEdit"
            visible: !root.store.isEditingNotes
            onTapped: root.store.toggleIsEditingNotes()
            Accessible.role: Accessible.Button
            Accessible.name: L10n.tr2("Редактировать", "Edit")
            Accessible.onPressAction: tapped()

            SvgIcon {
                path: "assets/icons/pencil.svg"
                size: 18
                color: Theme.icon.secondary
            }
        }
    }

    ProxyPageFrame {
        anchors.fill: parent
        title: L10n.tr2("Заметки", "Notes")
        backText: L10n.tr2("Мои прокси", "My proxies")
        inPanel: root.inPanel
        trailing: pencil
        onBackTapped: root.back()
        pageContent: Flickable {
            id: list

            clip: true
            contentHeight: body.implicitHeight + 10 + 160
            boundsBehavior: Flickable.StopAtBounds

            Item {
                id: body

                x: 20
                y: 10
                width: list.width - 40
                implicitHeight: root.store.isEditingNotes ? editor.implicitHeight : noteText.implicitHeight

                StyledText {
                    id: noteText

                    objectName: "notesText"
                    width: parent.width
                    visible: !root.store.isEditingNotes
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    textStyle: Theme.text.text14Regular
                    text: root.store.detailProxy.comment
                }
                DefaultTextField {
                    id: editor

                    objectName: "notesField"
                    width: parent.width
                    visible: root.store.isEditingNotes
                    text: root.store.notesText
                    borderRadius: 8
                    showBorder: true
                    contentPadding: ({ left: Theme.spacing.s20, top: Theme.spacing.s20, right: Theme.spacing.s20, bottom: Theme.spacing.s20 })
                    minLines: 5
                    autoHeight: true
                    keyboardType: "multiline"
                    maxLength: 200
                    showCounter: true
                    accessibleName: L10n.tr2("Заметки", "Notes")
                    onEdited: text => root.store.notesText = text
                    onVisibleChanged: {
                        if (editor.visible)
                            editor.requestFocus()
                    }
                }
            }
        }
        bottomContent: Column {
            spacing: Theme.spacing.s14

            DefaultTextButtonWidget {
                objectName: "notesClose"
                width: parent.width
                visible: !root.store.isEditingNotes
                type: ButtonType.quaternary
                text: L10n.tr2("Закрыть", "Close")
                onTapped: root.closeRequested()
            }
            DefaultTextButtonWidget {
                objectName: "notesCancel"
                width: parent.width
                visible: root.store.isEditingNotes
                type: ButtonType.secondary
                text: L10n.tr2("Отменить", "Cancel")
                onTapped: root.store.toggleIsEditingNotes()
            }
            DefaultTextButtonWidget {
                objectName: "notesSave"
                width: parent.width
                visible: root.store.isEditingNotes
                type: ButtonType.primary
                text: L10n.tr2("Сохранить изменения", "Save changes")
                hasAction: !root.store.isSavingNotes
                onTapped: root.store.saveNotes()
            }
        }
    }
}
